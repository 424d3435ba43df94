// State of the engine's front-end values (engine/front_end_values.h); part of EngineState (engine/engine_state.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Document;
}

// The output of the assembly in progress.
struct S19Target {
  std::string basePath;                 // source path up to and including its last '.'
  platform::Document* owner = nullptr;  // program document being assembled; not owned
  std::uint32_t s19FileOpen = 0;        // set by the S19 writer once its file is open
};

struct FrontEndValuesState {
  std::uint32_t real9S12Mode = 0;
  std::string programTitle = "Murgo - Version 1.37 ";
  std::uint32_t versionNumber = 137;

  // Text settings of the stack window.
  std::string stackFormat = "H";
  std::string memoryBoxFormat = "h";
  std::string memoryBoxBegin;
  std::string memoryBoxEnd;

  S19Target s19Target;
  std::vector<std::string> openSourceList;  // base paths of the open source documents
};
