/*
 * Builds the session around its link and repeats failed exchanges, with a purge between tries.
 */
#include "board/board_session.h"

#include "board/board_messages.h"
#include "engine/log_and_history.h"

BoardSession::BoardSession(std::unique_ptr<platform::CSerialPort> port) : link_(std::move(port)) {}

// The leading :: picks the engine's function; without it the method would call itself.
std::uint32_t BoardSession::GetShowLinkTraffic() const { return ::GetShowLinkTraffic(); }
void BoardSession::SetShowLinkTraffic(std::uint32_t on) { ::SetShowLinkTraffic(on); }

int BoardSession::Retry(int tries, const std::function<std::uint32_t()>& exchange) {
  for (int attempt = 1; attempt <= tries; ++attempt) {
    if (exchange()) return attempt;
    // No purge follows the last try: three tries mean at most two purges.
    if (attempt == tries) break;
    if (!link_.PurgeLink()) {
      LogError(boardtext::kPurgeFailed);
      return 0;
    }
  }
  return 0;
}
