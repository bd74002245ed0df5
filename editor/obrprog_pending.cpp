// Commands of the main window that are not available in this build yet. Each does nothing,
// so data marked as changed stays marked and the exit questions ask again.
#include "editor/obrprog.h"

namespace dun7 {

void TForm1::PrintClick() {}
void TForm1::NTextClick() {}
void TForm1::SignClick() {}
void TForm1::ZaderClick() {}
void TForm1::VyhClick() {}
void TForm1::ANDClick() {}

}  // namespace dun7
