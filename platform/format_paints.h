// Character formats merged over ranges of a document's text, gathered in order and written
// together: each paragraph's runs are worked out first, and only the runs whose format really
// changes are written, one change of the text each. The text ends with the formats that merging
// each range in turn (as a rich-edit control's SetSelectionCharFormat does) would give.
#pragma once

#include <QTextCharFormat>
#include <QTextCursor>
#include <cstddef>
#include <cstdint>
#include <vector>

class QTextBlock;
class QTextDocument;
class QTextFragment;

namespace platform {

class FormatPaints {
 public:
  // Merges format over [start, end) after the paints before it. key names the format: the same
  // key always comes with the same format (it is kept from the first paint with that key).
  void Add(int start, int end, std::size_t key, const QTextCharFormat& format);
  bool Empty() const { return paints_.empty(); }
  std::size_t Size() const { return paints_.size(); }
  // Writes the paints into the document in one edit block and forgets them. With nothing to undo
  // they are kept off the undo history (a step per piece would cost more memory than the text).
  void Write(QTextDocument& document);

  // The same paints with the same formats: writing both is writing one.
  bool operator==(const FormatPaints& other) const;

  static constexpr std::size_t kKeys = 32;

 private:
  struct Paint {
    std::int32_t start;
    std::int32_t end;
    std::uint8_t key;
    bool operator==(const Paint&) const = default;
  };
  struct Run {
    std::int32_t start;
    std::int32_t end;
    int before;  // the format the text has
    int after;   // the format the paints leave
  };

  void WriteParagraph(QTextCursor& painter, const QTextBlock& block, std::size_t first,
                      std::size_t last, int length);
  // Formats as ids into formatTable_, one per distinct format.
  int DocumentFormatId(const QTextFragment& fragment);
  int MergedFormatId(int formatId, std::size_t key);
  int InternFormat(const QTextCharFormat& format);

  std::vector<Paint> paints_;
  std::vector<QTextCharFormat> keyFormats_;  // by key; a default format for a key not used
  std::vector<bool> keyUsed_;

  std::vector<QTextCharFormat> formatTable_;
  std::vector<int> idOfDocumentFormat_;  // by the document's format index; -1 not seen yet
  std::vector<std::vector<int>> merged_;  // by id, then key; -1 not worked out yet
  std::vector<Run> runs_;
};

}  // namespace platform
