// The ten character formats in which the assembler colours source text, one per token class,
// and their keys in the profile.
#pragma once

#include <cstddef>

#include "platform/char_format.h"

namespace platform {
class IniProfile;
}  // namespace platform

inline constexpr std::size_t kEditorTextClasses = 10;

enum class EditorTextClass {
  Normal,
  Comment,
  Label,
  Number,
  IllegalNumber,
  PseudoOp,
  Opcode,
  IllegalOpcode,
  String,
  IllegalString,
};

// Profile section and keys of the editor colours; the colour key holds crTextColor and the
// effects key dwEffects, both as integers.
inline constexpr const char* kEditorColorsSection = "Editor colors and effects";
struct EditorColorEntry {
  EditorTextClass textClass;
  const char* colorKey;
  const char* effectsKey;
  platform::ColorRef defaultColor;
  bool defaultBold;
};
// One entry per class, in the order of EditorTextClass.
extern const EditorColorEntry kEditorColorTable[kEditorTextClasses];

// The record of a class as the defaults set it.
platform::CharFormat DefaultEditorTextFormat(EditorTextClass textClass);
void SetDefaultEditorColors();
// The settings reader reads each key with the current value as its default; the writer writes
// both keys of every class.
void ReadEditorColors(const platform::IniProfile& profile);
void WriteEditorColors(platform::IniProfile& profile);
platform::CharFormat GetEditorTextFormat(EditorTextClass textClass);
void SetEditorTextFormat(EditorTextClass textClass, platform::CharFormat format);

platform::CharFormat GetNormalTextFormat();
platform::CharFormat GetCommentTextFormat();
platform::CharFormat GetLabelTextFormat();
platform::CharFormat GetNumberTextFormat();
platform::CharFormat GetIllegalNumberTextFormat();
platform::CharFormat GetPseudoOpTextFormat();
platform::CharFormat GetOpcodeTextFormat();
platform::CharFormat GetIllegalOpcodeTextFormat();
platform::CharFormat GetStringTextFormat();
platform::CharFormat GetIllegalStringTextFormat();
void SetNormalTextFormat(platform::CharFormat format);
void SetCommentTextFormat(platform::CharFormat format);
void SetLabelTextFormat(platform::CharFormat format);
void SetNumberTextFormat(platform::CharFormat format);
void SetIllegalNumberTextFormat(platform::CharFormat format);
void SetPseudoOpTextFormat(platform::CharFormat format);
void SetOpcodeTextFormat(platform::CharFormat format);
void SetIllegalOpcodeTextFormat(platform::CharFormat format);
void SetStringTextFormat(platform::CharFormat format);
void SetIllegalStringTextFormat(platform::CharFormat format);
