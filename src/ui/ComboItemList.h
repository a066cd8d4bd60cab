#pragma once

#include "catalogue/NumberList.h"

class QComboBox;

namespace kavrion {

// A filter list as the loader fills it: each item a text with the number it carries (item data).
class ComboItemList : public ItemList {
public:
    explicit ComboItemList(QComboBox *box) : m_box(box) {}
    void appendItem(std::string_view text, std::int32_t number) override;

private:
    QComboBox *m_box;
};

}  // namespace kavrion
