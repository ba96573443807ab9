#include <exception>
#include <iostream>

#include "dialogue/run_sequence.h"
#include "platform/console.h"
#include "platform/stop.h"

int main() {
  try {
    rectify::RunProgram();
  } catch (const rectify::StopRequest& stop) {
    return stop.status;
  }
  rectify::Flush();
  return rectify::kNormalEnd;
}
