// On a desktop the content folder is whole from the start.
#include "platform/services/content_arrival.h"

namespace engine {

bool all_content_arrived() { return true; }

}  // namespace engine
