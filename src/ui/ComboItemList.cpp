/*
 * Fills a combo box, keeping the whole text beside each item shown cut.
 */
#include "ui/ComboItemList.h"

#include "catalogue/TextCut.h"
#include "ui/Cp1252Text.h"
#include "ui/ShownText.h"

#include <QComboBox>

namespace kavrion {

void ComboItemList::appendItem(std::string_view text, std::int32_t number)
{
    m_box->addItem(shownText(text), number);
    // addItem appends, so the new item's index is count() - 1.
    if (TextCut::isCut(text.size())) m_box->setItemData(m_box->count() - 1, fromCp1252(text), WholeTextRole);
}

}  // namespace kavrion
