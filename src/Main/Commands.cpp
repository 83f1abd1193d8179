#include "Main/MainForm.h"

void TMainForm::ToolbarSpBtnClick(TObject* Sender) {}
void TMainForm::HintSpBtnClick(TObject* Sender) {}
void TMainForm::SpeedButton1Click(TObject* Sender) {}
void TMainForm::SaveConfigBtnClick(TObject* Sender) {}
void TMainForm::LoadConfigBtnClick(TObject* Sender) {}
void TMainForm::SaveListClick(TObject* Sender) {}
void TMainForm::LoadListClick(TObject* Sender) {}
void TMainForm::ResetBtnClick(TObject* Sender) {}
void TMainForm::ResetPages(bool full) {}
