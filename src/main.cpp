#include <exception>
#include <iostream>

#include "dialogue/run_sequence.h"
#include "platform/console.h"
#include "platform/stop.h"

int main() {
  try {
    rectify::RunProgram();
    rectify::Flush();  // a console that cannot take the last lines is a failure
  } catch (const rectify::StopRequest& stop) {
    return stop.status;
  }
  return rectify::kNormalEnd;
}
