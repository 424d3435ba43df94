// Following a path's symbolic links as the system does when it opens the path, with the
// system's protection of shared folders applied whatever the system is set to: in a folder that
// every user may write and only owners may delete from (as /tmp), a link is followed only when
// it belongs to the user who follows it or to the folder's owner. Another user's link planted
// there could otherwise lead a save or a read to a file the user never meant.
#pragma once

#include <string>

namespace platform {

// resolved gets path with every link followed (an absolute path; empty for "/"); false with
// the reason (naming the link) when a link may not be followed or there are too many. A name
// that cannot be looked at ends the walk: the rest of the path is kept as given, and opening it
// then reports why.
bool FollowLinks(const std::string& path, std::string& resolved, std::string& refusal);

// Why a link on path may not be followed; empty when every link on the way may be.
std::string RefusedLinkOf(const std::string& path);

}  // namespace platform
