#include "Main/MainForm.h"

void TMainForm::Btn3Click(TObject* Sender) {}
void TMainForm::NextPage() {}
void TMainForm::Btn2Click(TObject* Sender) {}
void TMainForm::PreviousPage() {}
void TMainForm::ShowPage(int page) {}
void TMainForm::UpdateNavButtons() {}
void TMainForm::PopupMenu2Popup(TObject* Sender) {}
void TMainForm::UpdatePageMenu() {}
void TMainForm::Page1Click(TObject* Sender) {}
void TMainForm::Page2Click(TObject* Sender) {}
void TMainForm::Page3Click(TObject* Sender) {}
void TMainForm::Page4Click(TObject* Sender) {}
void TMainForm::Page5Click(TObject* Sender) {}
void TMainForm::Page6Click(TObject* Sender) {}
void TMainForm::Page7Click(TObject* Sender) {}
void TMainForm::PageBtnClick(TObject* Sender) {}
