#include "ui/UListSelect.h"

#include "catalogue/NumberList.h"

#include <QListWidget>
#include <QPushButton>

TFListChoice *FListChoice = nullptr;
std::function<void(TFListChoice &)> TFListChoice::execOverride;

TFListChoice::TFListChoice(QWidget *parent) : QDialog(parent)
{
    ListBox1 = new QListWidget(this);
}
void TFListChoice::setItems(const NumberList &) {}
std::int32_t TFListChoice::Choose(QString &chosenText)
{
    ChosenNumber = -1;
    ChosenText.clear();
    exec();
    chosenText = ChosenText;
    return ChosenNumber;
}
void TFListChoice::BBOKClick() { accept(); }
