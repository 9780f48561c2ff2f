#include "screens/dialogs/DialogScreenTypes.h"

namespace tavrine {

void RegisterDialogScreenTypes() {}

} // namespace tavrine
