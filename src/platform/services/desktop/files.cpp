#include "platform/services/files.h"

namespace engine {

// The data folder is on disk already.
void keep_data_folder() {}

}  // namespace engine
