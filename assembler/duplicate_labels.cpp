/*
 * Keeps the document's list of duplicate labels; empty names are dropped, and lookup is a linear
 * search for an exact match.
 */
#include <algorithm>

#include "assembler/murgo_doc.h"

void CMurgoDoc::ClearDuplicateLabels() { DuplicateLabels.clear(); }

void CMurgoDoc::AddDuplicateLabel(std::string_view label) {
  if (!label.empty()) DuplicateLabels.emplace_back(label);
}

bool CMurgoDoc::IsDuplicateLabel(std::string_view label) const {
  return std::find(DuplicateLabels.begin(), DuplicateLabels.end(), label) != DuplicateLabels.end()
             ? 1
             : 0;
}
