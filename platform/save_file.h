// Saving a document's file through the one safe writer, with the message the user sees when it
// fails.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class FileDocument;

// Writes bytes to path atomically; on failure shows "Cannot save the <kind> file <path>." and the
// writer's reason, and returns false (the old file is left whole).
bool SaveFileOrSay(const std::string& path, std::string_view bytes, const std::string& kind);
// The same for a document's save: when the file changed on disk since the document's window read
// or saved it and the user answers No, nothing is written or said (false); once written, the
// window knows the file as saved.
bool SaveFileOrSay(FileDocument& doc, const std::string& path, std::string_view bytes,
                   const std::string& kind);

}  // namespace platform
