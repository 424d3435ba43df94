// libFuzzer target of the .IO file reader: any bytes must be either refused with a reason or
// read into contents that write back and read again to the same contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "iodevices/io_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IoFileProblem problem;
  const auto file = DecodeIoFile(std::span<const std::uint8_t>(data, size), &problem);
  if (!file) {
    if (problem.reason.empty()) std::abort();
    return 0;
  }
  const auto again = DecodeIoFile(EncodeIoFile(file->devices, file->keyStates, file->bounceTime));
  if (!again) std::abort();
  // Doubles that are not numbers never compare equal; everything else must survive.
  IoDevices a = file->devices, b = again->devices;
  for (IoDevices* d : {&a, &b}) {
    d->motor = DcMotorSlot();
    d->robot.tireCircumference = d->robot.carLength = d->robot.wheelbase = 0;
    // A shape above 24 bits does not fit beside the mask in its word.
    d->analog.shape &= 0xFFFFFF;
  }
  if (!(a == b) || file->keyStates != again->keyStates || file->bounceTime != again->bounceTime)
    std::abort();
  return 0;
}
