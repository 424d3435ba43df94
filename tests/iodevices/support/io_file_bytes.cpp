/*
 * Writes out the file of a new I/O-device document, one field after another, for comparison with
 * what the program reads and writes. The IoBytes methods append to one buffer, so the order of the
 * calls is the layout of the file. Groups 1 to 14 are in each file, and later groups are added by
 * version. Apart from the leading version word, an older file is therefore the beginning of a
 * newer one.
 */
#include "tests/iodevices/support/io_file_bytes.h"

#include <cstring>

#include "iodevices/io_device_table.h"

// The low word comes first, which gives little-endian bytes whatever the byte order of the machine
// running the test.
void IoBytes::F64(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  U32(static_cast<std::uint32_t>(bits));
  U32(static_cast<std::uint32_t>(bits >> 32));
}

// Lengths up to 254 take one byte. From 255 on, a marker byte and a 16-bit length are used, so 255
// is written FF FF 00. The text must stay below 65534 bytes, where archive strings change to a
// longer prefix.
void IoBytes::Text(const std::string& text) {
  if (text.size() < 255) {
    U8(static_cast<std::uint32_t>(text.size()));
  } else {
    U8(0xFF);
    U16(static_cast<std::uint32_t>(text.size()));
  }
  bytes.insert(bytes.end(), text.begin(), text.end());
}

std::vector<std::uint8_t> NewDocumentFileBytes(std::uint32_t version, std::uint32_t keyState,
                                               std::uint32_t bounceTime) {
  const std::uint32_t colors[8] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                   0xFF0000, 0xFF00FF, 0x0000FF, 0x0000FF};
  IoBytes b;
  b.U32(version);  // 1 version
  b.U32(1024);     // 2 view extent
  b.U32(1024);
  for (std::uint32_t c : {0x000000u, 0xFFFFFFu, 0x00FFFFu, 0xFF0000u}) b.U32(c);  // 3
  for (int i = 0; i < 8; ++i) {  // 4: switch name, label, address, mask, LED the same,
    // An empty text still takes its one length byte. Leaving one out would shift each field after
    // it.
    b.Text("");                  //    LED colour, switch colour, switch state
    b.Text("");
    b.U32(0);
    b.U8(0);
    b.Text("");
    b.Text("");
    b.U32(0);
    b.U8(0);
    b.U32(colors[i]);
    b.U32(colors[i]);
    b.U32(0);
  }
  b.Text("");  // 5: TxD, RxD names, addresses, masks, baud
  b.Text("");
  b.U32(0);
  b.U32(0);
  b.U8(0);
  b.U8(0);
  b.U32(0);
  b.Text("");  // 6: display label, 4 names, 4 addresses, 4 masks
  for (int i = 0; i < 4; ++i) b.Text("");
  for (int i = 0; i < 4; ++i) b.U32(0);
  for (int i = 0; i < 4; ++i) b.U8(0);
  b.U32(0);  // 7: spare, 4 names, addresses, masks, spare 65535
  for (int i = 0; i < 4; ++i) b.Text("");
  for (int i = 0; i < 4; ++i) b.U32(0);
  for (int i = 0; i < 4; ++i) b.U8(0);
  b.U32(65535);
  b.Text("");                 // 8: analog name
  // Two 16-bit values share the word. With the low byte first the minimum lands in front: 00 00 88
  // 13 for 0 and 5000.
  b.U32((5000u << 16) | 0u);  //    maximum, minimum
  b.Text("");                 //    second spare text
  b.U32(0);                   //    address
  b.U32(1000);                //    period
  b.U32(0);                   //    noise amplitude
  b.U32(500);                 //    noise period
  // The shape is in the second byte and the mask in the lowest, so the bytes are 00 01 00 00.
  b.U32((1u << 8) | 0u);      //    shape, mask
  b.Text("");                 // 9: first spare text, second spare word and text, 5 spares
  b.U32(0);
  b.Text("");
  for (int i = 0; i < 5; ++i) b.U32(0);
  b.Text("");  // 10: LCD label, 4 names, addresses, masks
  for (int i = 0; i < 4; ++i) b.Text("");
  for (int i = 0; i < 4; ++i) b.U32(0);
  for (int i = 0; i < 4; ++i) b.U8(0);
  for (int i = 0; i < 16; ++i) b.U32(keyState);   // 11
  for (int i = 0; i < 4; ++i) b.U32(0xFFFFFFFF);  // 12: scan state, labels, port names
  for (int i = 0; i < 5; ++i) b.U32(1);
  for (const char* label :
       {"1", "2", "3", "+", "4", "5", "6", "-", "7", "8", "9", "*", "c", "0", "=", "/"})
    b.Text(label);
  for (int i = 0; i < 9; ++i) b.Text("");
  b.U32(bounceTime);                      // 13
  // Both passes write the same 45 bytes: four words and four bytes, twice, then one word and one
  // byte.
  for (int pass = 0; pass < 2; ++pass) {  // 14: bindings, then direction bindings
    for (int i = 0; i < 4; ++i) b.U32(0);
    for (int i = 0; i < 4; ++i) b.U8(0);
    for (int i = 0; i < 4; ++i) b.U32(0);
    for (int i = 0; i < 4; ++i) b.U8(0);
    b.U32(0);
    b.U8(0);
  }
  // From here on each group depends on the version. The limits rise and each test is "at least",
  // so a file of version 116 has groups 15 to 19 and ends there.
  if (version >= 65) {  // 15
    b.Text("");
    b.U32(0);
    b.U8(0);
  }
  if (version >= 68) {  // 16
    b.U32(400);
    b.U32(5);
    b.Text("");
    b.U32(0xAE);
    b.U8(1);
    b.U32(0xAF);
    b.U8(1);
    b.Text("");
    b.U32(0xAE);
    b.U8(2);
    b.U32(0xAF);
    b.U8(2);
    // The one value that is asked of the program instead of being written out here, so a changed
    // default pattern changes the expected bytes with it.
    b.Text(DefaultIrPatternText());
    for (int i = 0; i < 16; ++i) b.Text("");
    for (const char* label :
         {"1", "2", "3", "V", "4", "5", "6", "v", "7", "8", "9", "C", "e", "0", "m", "c"})
      b.Text(label);
    for (int i = 0; i < 8; ++i) b.U32(1);
    b.U32(3);
  }
  if (version >= 101) {  // 17
    // These are 8-byte doubles, unlike the words around them; the sixth is 1.0, not 0.0.
    for (int i = 0; i < 5; ++i) b.F64(0.0);
    b.F64(1.0);
    b.U32(1000);
    b.U32(10);
    b.Text("");
    b.Text("");
    b.U32(0);
    b.U32(0x24);
    b.U32(0x6F);
    b.U8(1);
  }
  if (version >= 102) {  // 18
    for (double v : {0.0, 5.0, 0.0, 5.0}) b.F64(v);
  }
  if (version >= 116) {  // 19
    for (std::uint32_t v : {10u, 24u, 8u, 1u, 0u, 0u}) b.U32(v);
  }
  if (version >= 117) {  // 20
    b.U32(0);
    b.U32(500);
    b.F64(20.0);
    b.F64(10.0);
    b.U32(4);
    b.F64(4.0);
    b.Text("");
    b.Text("");
    b.U32(0);
    b.U32(0);
    b.U8(0);
    b.U8(0);
    b.U32(200);
    b.U32(100000);
    b.U32(0);
  }
  if (version >= 118) {  // 21
    b.U32(99);
    b.Text("");
    b.Text("");
    b.U32(0);
    b.U32(0);
    b.U8(0);
    b.U8(0);
    // A block of fixed size: 10000 spaces with no length in front, unlike the texts above.
    for (int i = 0; i < 10000; ++i) b.U8(' ');
  }
  if (version >= 131) {  // 22
    b.U32(0);
    b.U32(0);
  }
  if (version >= 133) b.U32(8);  // 23
  if (version >= 136) b.U32(0);  // 24
  return b.bytes;
}
