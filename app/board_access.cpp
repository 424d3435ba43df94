#include "app/board_access.h"

#include "app/uc_doc.h"
#include "engine/registry.h"

BoardLinkPort* OpenBoardLink() {
  auto* doc = dynamic_cast<CUCDoc*>(GetUCDoc());
  return doc ? &doc->Board() : nullptr;
}
