#pragma once
// Stream helpers of the platform tests: a console buffer that shows only
// what has been flushed (standard error is captured by ErrorCapture of the
// shared test support).

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "support/test_support.h"

namespace rectify::testing {

// A stream buffer that passes its text on to `flushed` only when it is
// flushed, to see whether the console was flushed at the right moments.
class FlushedOnly : public std::streambuf {
 public:
  std::string flushed;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override {
    flushed += pending_;
    pending_.clear();
    return 0;
  }

 private:
  std::string pending_;
};

}  // namespace rectify::testing
