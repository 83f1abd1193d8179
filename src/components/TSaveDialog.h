#pragma once

#include "components/TOpenDialog.h"

// The file-save dialog (ofOverwritePrompt asks before an existing file is replaced).
class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* Owner);
    bool Execute() override;
};
