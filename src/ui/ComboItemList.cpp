#include "ui/ComboItemList.h"

#include "ui/Cp1252Text.h"

#include <QComboBox>

void ComboItemList::appendItem(std::string_view text, std::int32_t number)
{
    m_box->addItem(fromCp1252(text), number);
}
