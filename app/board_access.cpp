/*
 * Finds the board link through the currently registered document on each call, and puts a link's
 * port text into error lines for the log.
 */
#include "app/board_access.h"

#include "app/uc_doc.h"
#include "board/board_format.h"
#include "board/board_messages.h"
#include "engine/log_and_history.h"
#include "engine/front_end_values.h"
#include "output/document_registry.h"

BoardLinkPort* OpenBoardLink() {
  // No document and a document of another type both give null here.
  auto* doc = dynamic_cast<CUCDoc*>(GetUCDoc());
  return doc ? &doc->Board() : nullptr;
}

void LogBoardNoAnswer(const BoardLinkPort& board) {
  if (board.BoardDidNotAnswer())
    LogError(BoardFormat(boardtext::kNoAnswerOn, board.BoardPortText().c_str()));
}

void LogBoardRunStopped(const BoardLinkPort& board) {
  LogError(BoardFormat(boardtext::kNoAnswerRunStopped, board.BoardPortText().c_str()));
}
