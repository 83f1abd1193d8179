/*
 * Empties Files, then has the desktop run the save dialog; false without an Application.
 */
#include "components/TSaveDialog.h"

#include "components/TApplication.h"

TSaveDialog::TSaveDialog(TComponent* Owner) : TOpenDialog(Owner) {}

bool TSaveDialog::Execute() {
    Files().Clear();
    return Application && Application->GetDesktop().ExecuteSaveDialog(*this);
}
