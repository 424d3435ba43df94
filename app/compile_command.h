// Compile: runs the outside compiler on a C source and loads the S19 file it leaves.
#pragma once

#include <string>

class CProgramDoc;

// The outside compiler, looked up on the PATH only (never in the current folder).
inline constexpr const char* kCompilerProgram = "e";

// "my prog." -> "my~prog": the file's base name without its final '.', blanks as '~'; a name that
// begins with '-' as "./-name", so that the compiler cannot take it for an option.
std::string CompileArgument(const std::string& basePath);

enum class CompileResult { kNoCompiler, kCompilerFailed, kNoFreshS19, kLoaded, kNoMicrocomputer };

// Starts the compiler in the source's folder with the argument alone (no shell: no character of
// the name is interpreted), waits for it, then loads base + "S19" (found whatever the case of its
// extension) into the open microcomputer document, but only when the compiler succeeded and the
// file is newer than the start of the compile. The log says why nothing was loaded.
CompileResult OnCompile(CProgramDoc& doc);

inline constexpr const char* kCompilerNotFound = "The compiler \"e\" was not found on the PATH\n";
inline constexpr const char* kCompilerFailed = "The compiler failed; nothing was loaded\n";
inline constexpr const char* kNoFreshS19 =
    "The compiler left no new S19 file; nothing was loaded\n";
