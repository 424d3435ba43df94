/*
 * Builds a plain instruction vector from the owned texts and runs it, and formats such texts
 * printf-style.
 */
#include "tests/cpu12/support/owned_vector.h"

#include <cstdarg>
#include <cstdio>

namespace cpu12test {

void OwnedVector::Run() const {
  InstructionVector vector{name.c_str(), code,   before.c_str(), memory, after.c_str(),
                           written,      cycles, trace.c_str(),  {},     simError.c_str()};
  for (const std::string& line : busLog) vector.busLog.push_back(line.c_str());
  RunVector(vector);
}

std::string Format(const char* format, ...) {
  // Longer results are cut to 255 characters plus the terminating zero.
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

}  // namespace cpu12test
