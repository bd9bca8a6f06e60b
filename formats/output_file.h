// Every file the program writes for its user, from the command line and the
// window alike: what happens depends on what the path names.
//  - A regular file, or nothing yet: written whole or not at all, into a
//    temporary file made exclusively beside it under a random name, which
//    replaces it only once complete. The file keeps its permissions (and its
//    owner where the system allows); a failed write leaves it as it was and
//    no temporary file behind.
//  - A symbolic link: followed; its target is replaced, the link stays.
//  - A device, a named pipe or a socket: written straight through.
//  - A folder: refused.
// Not part of the formats library proper, which stays standard library only.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace datumwerk {

// Writes path (UTF-8) with what write puts into its stream. Returns nothing on
// success, else the German reason, short and without the path ("der Ordner
// fehlt"). An exception from write passes through, the file untouched.
std::optional<std::string> WriteOutputFile(const std::string& path,
                                           const std::function<void(std::ostream&)>& write);
std::optional<std::string> WriteOutputFile(const std::string& path, std::string_view bytes);

// The German reason for a system error number, as WriteOutputFile gives it.
std::string OutputFileReason(int error);

}  // namespace datumwerk
