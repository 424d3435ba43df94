// The program's texts are byte strings: UTF-8, or single Windows-1252 bytes where they are not
// valid UTF-8 (the listing markers were written as the bytes $BB, $AB and $A7). These turn them
// into the text of a QTextDocument and back; a line break, "\r\n" counted once, is a paragraph.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 is decoded; a byte that does not start a valid UTF-8 sequence is taken as Windows-1252.
// "\r\n", "\r", "\n" and U+2028 become U+2029, the paragraph separator.
QString FromProgramText(std::string_view text);
// A program file is read in one encoding as a whole, by the one rule of the editor, the
// assembler and murgo-headless: UTF-8 when the whole file is valid UTF-8, else Windows-1252, every
// byte its character. A UTF-8 byte order mark at its start is no part of the text.
enum class ProgramFileEncoding { kUtf8, kWindows1252 };
// The encoding of a file's bytes by that rule: one pass over them.
ProgramFileEncoding ProgramFileEncodingOf(std::string_view bytes);
// The text of a program file read in encoding (ProgramFileEncodingOf's), or in its own encoding.
// Line ends as in FromProgramText.
QString FromProgramFile(std::string_view bytes, ProgramFileEncoding encoding);
QString FromProgramFile(std::string_view bytes);
// Appends FromProgramText(text) to to, without a text of its own in between.
void AppendProgramText(QString& to, std::string_view text);

// UTF-8, with every paragraph separator written as "\n".
std::string ToProgramText(QString text);

}  // namespace platform
