/*
 * Plays the device end of a serial line in the caller's own thread. WriteBytes feeds the model
 * byte by byte and queues each answer with a due time; ReadBytes hands out queued bytes once the
 * clock has reached it. Opening or successfully purging the port empties that queue.
 */
#include "tests/board/support/model_port.h"

#include "platform/monotonic_clock.h"

std::uint32_t ModelPort::OpenPort(std::string_view name, std::uint32_t, std::uint32_t,
                                  std::uint32_t) {
  if (open) return platform::kSerialAlreadyOpen;
  // Recorded before the scripted error is returned, so failed attempts count too, but not an
  // attempt on a port that is already open.
  opened.emplace_back(name);
  if (openError) return openError;
  open = true;
  inbox_.clear();
  return 0;
}

std::uint32_t ModelPort::ClosePort() {
  open = false;
  return 0;
}

std::uint32_t ModelPort::SetLineFormat(std::uint32_t, std::uint8_t, std::int32_t, std::uint8_t) {
  return open ? 0 : platform::kSerialNotOpen;
}

std::uint32_t ModelPort::SetHandshake(std::uint32_t) {
  return open ? 0 : platform::kSerialNotOpen;
}

std::uint32_t ModelPort::SetReadMode(std::uint32_t) {
  return open ? 0 : platform::kSerialNotOpen;
}

std::uint32_t ModelPort::WriteBytes(const std::uint8_t* buffer, std::uint32_t count,
                                    std::uint32_t* written, platform::SerialOverlapped*,
                                    std::uint32_t) {
  if (written) *written = 0;
  if (!open) return platform::kSerialNotOpen;
  for (std::uint32_t i = 0; i < count; ++i) {
    sent.push_back(buffer[i]);
    std::vector<std::uint8_t> answer;
    int delayMs = 0;
    model_.Serve(buffer[i], answer, delayMs);
    const std::uint32_t due = platform::ClockMs() + static_cast<std::uint32_t>(delayMs);
    for (std::uint8_t byte : answer) inbox_.push_back({byte, due});
  }
  if (written) *written = count;
  return 0;
}

std::uint32_t ModelPort::ReadBytes(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read,
                                   platform::SerialOverlapped*, std::uint32_t) {
  std::uint32_t done = 0;
  if (!open) {
    if (read) *read = 0;
    return platform::kSerialNotOpen;
  }
  const std::uint32_t now = platform::ClockMs();
  // The signed difference keeps the order right when the 32-bit clock wraps: now 5 and atMs
  // 0xFFFFFFFE give 7, so the byte is due. A late byte at the front holds back those behind it.
  while (done < count && !inbox_.empty() &&
         static_cast<std::int32_t>(now - inbox_.front().atMs) >= 0) {
    buffer[done++] = inbox_.front().value;
    inbox_.pop_front();
  }
  if (read) *read = done;
  return 0;
}

std::uint32_t ModelPort::WaitForInput(std::uint32_t) {
  ++waits;
  return open ? 0 : platform::kSerialNotOpen;
}

std::uint32_t ModelPort::WaitForOutput(std::uint32_t) {
  ++waits;
  return open ? 0 : platform::kSerialNotOpen;
}

std::uint32_t ModelPort::PurgeBuffers() {
  ++purges;
  // A scripted failure still counts as a purge but leaves the queued answers readable.
  if (purgeFailures > 0) {
    --purgeFailures;
    return platform::SerialSystemError(5);
  }
  inbox_.clear();
  return 0;
}
