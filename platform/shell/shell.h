// "Open with the shell": a file goes to the desktop's default program through xdg-open, which
// gets the file's absolute path as its only argument (an argument vector, never a shell
// command line, so no character of the name is interpreted). Tests and CI install an opener of
// their own, so that nothing is ever started there.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Opens `fileName` (or a web address, ShellOpenURL); true when the opener took it.
using TShellOpener = std::function<bool(const std::string& fileName)>;

// Hands `fileName` to the installed opener (xdg-open unless another is installed). An empty
// name opens nothing and gives false.
bool ShellOpenFile(const std::string& fileName);

// Hands a web address to the installed opener (xdg-open unless another is installed). Only
// http and https addresses without blanks or control characters are opened; anything else
// gives false.
bool ShellOpenURL(const std::string& url);

// Installs `opener` in place of the current one and returns the previous one; an empty opener
// goes back to xdg-open.
TShellOpener SetShellOpener(TShellOpener opener);

}  // namespace platform
