#include "platform/core/compat.h"

namespace engine::compat {

// The page's file system is served by one thread only, so the check and the rename cannot
// be split by another writer.
int rename_noreplace(const char* from, const char* to) {
    struct stat st;
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

}  // namespace engine::compat
