#include "components/TSaveDialog.h"

#include "components/TApplication.h"

TSaveDialog::TSaveDialog(TComponent* Owner) : TOpenDialog(Owner) {}

bool TSaveDialog::Execute() {
    return Application && Application->GetDesktop().ExecuteSaveDialog(*this);
}
