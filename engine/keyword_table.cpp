/*
 * Builds and searches the keyword table in the engine's shared state. Rows of text pointers are
 * copied into fixed-size records, and a record is appended only if its key is larger than the last
 * one stored. That order is what lets the lookup use a binary search without any sorting step.
 */
#include <algorithm>
#include <cstring>

#include "engine/tables.h"

namespace {

TablesState& Tables() { return Engine().tables; }

// Copies a text field into a fixed one, cut to leave room for the NUL; true when it fitted.
bool CopyField(char* field, std::size_t size, const char* text) {
  // A null text is treated as empty and leaves the field all zeros.
  const std::size_t length = text != nullptr ? std::strlen(text) : 0;
  std::memset(field, 0, size);
  if (length > 0) std::memcpy(field, text, std::min(length, size - 1));
  // False means the text was cut; the field still ends in a NUL because at most size - 1 bytes
  // were copied.
  return length < size;
}

bool IsTerminated(const char* field, std::size_t size) {
  return std::memchr(field, '\0', size) != nullptr;
}

}  // namespace

// Works on the caller's record directly: unterminated fields are cut and the bytes after the name
// are cleared there, even when the keyword is then refused.
void AddKeyword(KeywordRecord& record) {
  TablesState& tables = Tables();
  // The string calls below need a NUL in each field, so this check has to come first.
  if (!IsTerminated(record.name, sizeof record.name) ||
      !IsTerminated(record.description, sizeof record.description) ||
      !IsTerminated(record.classLetters, sizeof record.classLetters)) {
    ReportTableBuilderFault("Table builder fault: keyword \"%.9s\" has an unterminated field.\n",
                            record.name);
    record.name[sizeof record.name - 1] = '\0';
    record.description[sizeof record.description - 1] = '\0';
    record.classLetters[sizeof record.classLetters - 1] = '\0';
  }
  // Zero-fill the name after its end, so that the stored name has no stray bytes.
  const std::size_t nameLength = std::strlen(record.name);
  std::memset(record.name + nameLength, 0, sizeof record.name - nameLength);

  if (tables.keywordCount >= kKeywordTableSize) {
    ReportTableBuilderFault("Table builder fault: keyword table full, \"%s\" not added.\n",
                            record.name);
    return;
  }
  const std::int64_t key = MakeSortKey(record.name, 0);
  // Refuses duplicates as well as keywords out of order. With stored keys 10 and 20, a new 20 or
  // 15 is reported and dropped, and the count stays at 2.
  if (tables.keywordCount > 0 && key <= tables.keywordTable[tables.keywordCount - 1].sortKey) {
    ReportTableBuilderFault(
        "Table builder fault: keyword \"%s\" does not sort after \"%s\"; not added.\n", record.name,
        tables.keywordTable[tables.keywordCount - 1].name);
    return;
  }
  KeywordRecord& slot = tables.keywordTable[tables.keywordCount];
  std::memcpy(slot.name, record.name, sizeof slot.name);
  std::memcpy(slot.description, record.description, sizeof slot.description);
  slot.sortKey = key;
  slot.tokenId = record.tokenId;
  std::memcpy(slot.classLetters, record.classLetters, sizeof slot.classLetters);
  ++tables.keywordCount;
}

void AddKeywordRows(std::span<const KeywordRow> rows) {
  for (const KeywordRow& row : rows) {
    KeywordRecord record;
    const bool fits =
        CopyField(record.name, sizeof record.name, row.name) &&
        CopyField(record.classLetters, sizeof record.classLetters, row.classLetters) &&
        CopyField(record.description, sizeof record.description, row.description);
    if (!fits) {
      ReportTableBuilderFault("Table builder fault: a field of keyword \"%s\" is too long.\n",
                              record.name);
    }
    record.tokenId = row.tokenId;
    AddKeyword(record);
  }
}

std::uint32_t FindKeyword(std::string_view word, KeywordRecord& out) {
  char buffer[10] = {};
  // Only the first nine characters count, the most a stored name can hold, so a longer word can
  // match a keyword equal to its beginning.
  word.copy(buffer, 9);
  const std::int64_t key = MakeSortKey(buffer, 0);
  // The filled part is sorted and the empty slots hold the largest key, so the whole table is.
  const auto& table = Tables().keywordTable;
  const auto slot = std::lower_bound(
      table.begin(), table.end(), key,
      [](const KeywordRecord& record, std::int64_t k) { return record.sortKey < k; });
  // The search yields the first slot whose key is not smaller, which may belong to another
  // keyword: with keys 10 and 20, looking for 15 stops at 20 and returns 0. The end test must
  // precede the read of the slot.
  if (slot == table.end() || slot->sortKey != key) return 0;
  // Fills everything but the sort key; on a miss out is not touched.
  out.tokenId = slot->tokenId;
  std::memcpy(out.name, slot->name, sizeof out.name);
  std::memcpy(out.classLetters, slot->classLetters, sizeof out.classLetters);
  std::memcpy(out.description, slot->description, sizeof out.description);
  return 1;
}

std::uint32_t GetKeywordCount() { return Tables().keywordCount; }
