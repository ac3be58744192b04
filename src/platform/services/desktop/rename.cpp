#include "platform/core/compat.h"

namespace engine::compat {

int rename_noreplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without it: a hard link and an unlink do the same for a file.
    if (::link(from, to) != 0) return -1;
    return ::unlink(from);
}

}  // namespace engine::compat
