// The own parts of the text kinds.
#include "files/kindparts.h"

namespace files::parts {

TKindPart TextPart(TObjectType) {
    return {};
}

} // namespace files::parts
