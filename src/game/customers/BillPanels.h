#pragma once

// The two change-giving panels: one implementation (BillPanel), two faces with their own names.
//   SodaBillPanel: on the register's payment screen, 3D labels; takes the sale total "TotalCash";
//                  the customer pays 100 to 120 more; a right change hands the register back to
//                  its placeholders, and closing clears the sale.
//   MilkBillPanel: a screen overlay, flat labels; takes the saved milk price, kept in
//                  savedPrice; the customer pays up to 50 in all.

#include "game/customers/BillPanel.h"

namespace ui {
class TextLabel;
class WorldText;
} // namespace ui
class MySodaPriceController;
class MilkPriceController;

class SodaBillPanel : public eng::Cloneable<SodaBillPanel, BillPanel> {
public:
    ENG_CLASS_INFO

    static SodaBillPanel* ins;

    eng::Ref<MySodaPriceController> mySodaPriceController;
    eng::Ref<ui::WorldText> Icecream_sold_;
    eng::Ref<ui::WorldText> Received_cash;
    eng::Ref<ui::WorldText> Change_cash;
    eng::Ref<ui::WorldText> Giving_cash;

    SodaBillPanel();

    void awake() override;
    void onDestroy() override;

protected:
    BillLabel label(Line line) const override;
};

class MilkBillPanel : public eng::Cloneable<MilkBillPanel, BillPanel> {
public:
    ENG_CLASS_INFO

    static MilkBillPanel* ins;

    eng::Ref<MilkPriceController> milkPriceController;
    eng::Ref<ui::TextLabel> Icecream_sold_;
    eng::Ref<ui::TextLabel> Received_cash;
    eng::Ref<ui::TextLabel> Change_cash;
    eng::Ref<ui::TextLabel> Giving_cash;

    MilkBillPanel();

    void awake() override;
    void onDestroy() override;

protected:
    BillLabel label(Line line) const override;
};
