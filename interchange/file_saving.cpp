/*
 * Lets the writer fill a memory stream, then passes the finished bytes to WriteFileReplacing; a
 * failure in either step comes back as false.
 */
#include "interchange/file_saving.h"

namespace zt {

bool SaveFileInOneStep(const std::string& fileName,
                       const std::function<bool(platform::TStream& stream, const std::string& path)>& write) {
  try {
    // Either separator counts: "out/a.htm" gives "out/", and a bare "a.htm" gives an empty path.
    const std::size_t slash = fileName.find_last_of("\\/");
    const std::string path = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    platform::TMemoryStream bytes;
    if (!write(bytes, path)) return false;
    platform::WriteFileReplacing(
        fileName, std::string_view(static_cast<const char*>(bytes.Memory()), static_cast<std::size_t>(bytes.Size())));
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace zt
