// Following a path's symbolic links as the system does when it opens the path, with the
// system's protection of shared folders applied whatever the system is set to: in a folder that
// every user may write and only owners may delete from (as /tmp), a link is followed only when
// it belongs to the user who follows it or to the folder's owner. Another user's link planted
// there could otherwise lead a save or a read to a file the user never meant.
#pragma once

#include <sys/stat.h>

#include <string>

namespace platform {

// The system's own rule for a folder that everyone may write and only owners may delete from:
// an entry there (a link, or a plain file a save would write into) that belongs to neither the
// user nor the folder's owner was put there by someone else, and is neither followed nor written.
bool IsForeignInSharedFolder(const struct stat& entry, const struct stat& folder);

// resolved gets path with every link followed (an absolute path; empty for "/"); false with
// the reason (naming the link) when a link may not be followed or there are too many. A name
// that cannot be looked at ends the walk: the rest of the path is kept as given, and opening it
// then reports why.
bool FollowLinks(const std::string& path, std::string& resolved, std::string& refusal);

// The same walk done on open folders, for a reader that must open what it checked: folder gets
// the folder that holds path's last name, opened with O_PATH (the caller closes it), and name
// that name, which was no link when looked at (or did not exist). Each folder on the way is
// opened by its name in the folder before it and each link read from what was opened, so no
// name changed meanwhile leads elsewhere. False with the reason as FollowLinks gives it, or why
// a folder on the way cannot be opened.
bool OpenLastFolder(const std::string& path, int& folder, std::string& name,
                    std::string& refusal);

// The path of an open folder as the system names it now, for messages; where the system cannot
// tell, the folder part of path, the path that led to it.
std::string FolderPathOf(int folder, const std::string& path);

// name in the folder of that path ("/name" in "/").
std::string PathInFolder(const std::string& folder, const std::string& name);

}  // namespace platform
