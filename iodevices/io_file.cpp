#include "iodevices/io_file.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/archive_fields.h"

namespace {

// Minimums the reader raises the analog periods to.
constexpr std::uint32_t kMinAnalogPeriodUs = 1000;
constexpr std::uint32_t kMinNoisePeriodUs = 500;

// The writer and the reader of the fields.
class IoWriter final : public IoFieldIo, public platform::FieldWriter {
 public:
  void Version(std::uint32_t& v) override { out.WriteU32(v); }
  void U8(std::uint8_t& v) override { FieldWriter::U8(v); }
  void U32(std::uint32_t& v) override { FieldWriter::U32(v); }
  void I32(std::int32_t& v) override { out.WriteU32(static_cast<std::uint32_t>(v)); }
  void F64(double& v) override { FieldWriter::F64(v); }
  void Char(char& v) override { out.WriteU8(static_cast<std::uint8_t>(v)); }
  void Text(std::string& v) override { FieldWriter::Text(v); }
  void Halves(std::uint32_t& high, std::uint32_t& low) override {
    out.WriteU32(((high & 0xFFFFu) << 16) | (low & 0xFFFFu));
  }
  void WordAndByte(std::uint32_t& word, std::uint8_t& byte) override {
    out.WriteU32((word << 8) | byte);
  }
};

class IoReader final : public IoFieldIo, public platform::FieldReader {
 public:
  explicit IoReader(std::span<const std::uint8_t> bytes) : FieldReader(bytes) {}
  bool From(std::uint32_t version) const override { return in.Ok() && version_ >= version; }
  // A file newer than this program is read as far as this program knows it.
  void Version(std::uint32_t& v) override {
    in.ReadU32(v);
    v = std::min(v, kIoFileVersion);
    version_ = v;
  }
  void U8(std::uint8_t& v) override { FieldReader::U8(v); }
  void U32(std::uint32_t& v) override { FieldReader::U32(v); }
  void I32(std::int32_t& v) override {
    std::uint32_t value = 0;
    if (in.ReadU32(value)) v = static_cast<std::int32_t>(value);
  }
  void F64(double& v) override { FieldReader::F64(v); }
  void Char(char& v) override {
    std::uint8_t value = 0;
    if (in.ReadU8(value)) v = static_cast<char>(value);
  }
  void Text(std::string& v) override { FieldReader::Text(v); }
  void Halves(std::uint32_t& high, std::uint32_t& low) override {
    std::uint32_t value = 0;
    if (!in.ReadU32(value)) return;
    high = value >> 16;
    low = value & 0xFFFFu;
  }
  void WordAndByte(std::uint32_t& word, std::uint8_t& byte) override {
    std::uint32_t value = 0;
    if (!in.ReadU32(value)) return;
    word = value >> 8;
    byte = static_cast<std::uint8_t>(value);
  }

 private:
  std::uint32_t version_ = 0;
};

// Every field of every list with a place in the file, in the file's order: by group, then rank.
constexpr std::size_t kFileFieldCount = [] {
  std::size_t count = 0;
  for (std::size_t l = 0; l < kIoFieldListCount; ++l)
    for (const IoField& field : IoFieldList(l)) count += field.group != 0 ? 1 : 0;
  return count;
}();
constexpr std::array<const IoField*, kFileFieldCount> kFileOrder = [] {
  std::array<const IoField*, kFileFieldCount> order{};
  std::size_t n = 0;
  for (std::size_t l = 0; l < kIoFieldListCount; ++l)
    for (const IoField& field : IoFieldList(l))
      if (field.group != 0) order[n++] = &field;
  std::sort(order.begin(), order.end(), [](const IoField* a, const IoField* b) {
    return a->group != b->group ? a->group < b->group : a->rank < b->rank;
  });
  return order;
}();

// The groups in order, each (once per index when it repeats) its fields by rank; a group the
// file's version lacks is skipped.
void Fields(IoFieldIo& io, IoFileContents& contents) {
  std::size_t next = 0;
  for (std::size_t g = 0; g < std::size(kIoFileGroups); ++g) {
    const int group = static_cast<int>(g) + 1;
    const std::size_t first = next;
    while (next < kFileOrder.size() && kFileOrder[next]->group == group) ++next;
    if (kIoFileGroups[g].since != 0 && !io.From(kIoFileGroups[g].since)) continue;
    for (std::size_t index = 0; index < kIoFileGroups[g].repeat; ++index)
      for (std::size_t f = first; f < next; ++f) kFileOrder[f]->visit(io, contents, index);
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeIoFile(const IoDevices& devices,
                                       const std::array<std::uint32_t, kKeyCount>& keyStates,
                                       std::uint32_t bounceTime) {
  IoWriter writer;
  IoFileContents contents;
  contents.devices = devices;
  contents.keyStates = keyStates;
  contents.bounceTime = bounceTime;
  Fields(writer, contents);
  return writer.out.Bytes();
}

std::optional<IoFileContents> DecodeIoFile(std::span<const std::uint8_t> bytes,
                                           IoFileProblem* problem) {
  IoFileContents contents;
  IoDevices& d = contents.devices;
  // Older files than the IR group lack it and send with these; the LCD group's size index
  // defaults to its second entry.
  d.ir.period = 10;
  d.ir.variation = 0;
  d.lcd.sizeIndex = 1;
  IoReader reader(bytes);
  Fields(reader, contents);
  if (!reader.in.Ok()) {
    if (problem) {
      problem->damaged = true;
      problem->offset = reader.in.FailurePosition();
      problem->reason = "the file ends early or holds an impossible length";
    }
    return std::nullopt;
  }
  d.viewWidth = kDefaultViewExtent;
  d.viewHeight = kDefaultViewExtent;
  d.analog.period = std::max(d.analog.period, kMinAnalogPeriodUs);
  d.analog.noisePeriod = std::max(d.analog.noisePeriod, kMinNoisePeriodUs);
  // Every other value is kept as read, so a hand-edited file loses no setting: the device
  // models guard their own arithmetic (no steps, no speed, a map or display of no size).
  return contents;
}

namespace {

// The page copy: one pass over the source records where each visited value sits, a second pass
// over the destination (the same fields, so the same calls in the same order) assigns them.
using FieldPlace =
    std::variant<std::uint8_t*, std::uint32_t*, std::int32_t*, double*, char*, std::string*>;

class FieldRecorder final : public IoFieldIo {
 public:
  void Version(std::uint32_t& v) override { places.emplace_back(&v); }
  void U8(std::uint8_t& v) override { places.emplace_back(&v); }
  void U32(std::uint32_t& v) override { places.emplace_back(&v); }
  void I32(std::int32_t& v) override { places.emplace_back(&v); }
  void F64(double& v) override { places.emplace_back(&v); }
  void Char(char& v) override { places.emplace_back(&v); }
  void Text(std::string& v) override { places.emplace_back(&v); }
  void Halves(std::uint32_t& high, std::uint32_t& low) override {
    places.emplace_back(&high);
    places.emplace_back(&low);
  }
  void WordAndByte(std::uint32_t& word, std::uint8_t& byte) override {
    places.emplace_back(&word);
    places.emplace_back(&byte);
  }
  std::vector<FieldPlace> places;
};

class FieldReplayer final : public IoFieldIo {
 public:
  explicit FieldReplayer(const std::vector<FieldPlace>& places) : places_(places) {}
  void Version(std::uint32_t& v) override { Take(v); }
  void U8(std::uint8_t& v) override { Take(v); }
  void U32(std::uint32_t& v) override { Take(v); }
  void I32(std::int32_t& v) override { Take(v); }
  void F64(double& v) override { Take(v); }
  void Char(char& v) override { Take(v); }
  void Text(std::string& v) override { Take(v); }
  void Halves(std::uint32_t& high, std::uint32_t& low) override {
    Take(high);
    Take(low);
  }
  void WordAndByte(std::uint32_t& word, std::uint8_t& byte) override {
    Take(word);
    Take(byte);
  }

 private:
  template <class T>
  void Take(T& v) {
    v = *std::get<T*>(places_[next_++]);
  }
  const std::vector<FieldPlace>& places_;
  std::size_t next_ = 0;
};

}  // namespace

void CopyPageFields(IoDeviceKind kind, IoFileContents& from, IoFileContents& to) {
  const std::span<const IoField> fields = DescriptorOf(kind).fields;
  const auto each = [&](IoFieldIo& io, IoFileContents& contents) {
    for (const IoField& field : fields) {
      if (field.page != kOnPage) continue;
      const std::size_t repeat = field.group != 0 ? kIoFileGroups[field.group - 1].repeat : 1;
      for (std::size_t index = 0; index < repeat; ++index) field.visit(io, contents, index);
    }
  };
  FieldRecorder recorder;
  each(recorder, from);
  FieldReplayer replayer(recorder.places);
  each(replayer, to);
}
