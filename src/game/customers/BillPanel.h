#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"
#include "platform/ui/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace audio {
class AudioSource;
}

// What sets the two bill panels apart besides their member names and the kind of their labels.
struct BillFace {
    std::string_view className;
    // The settings float read as the amount to pay when the panel opens.
    std::string_view amountKey;
    // Keeps the amount in savedPrice on open and works the change out from it.
    bool keepsSavedPrice;
    // The customer hands over between the amount and the smaller of (amount + 50) and 50,
    // instead of 100 to 120 more than the amount.
    bool paysUpToFifty;
    // The register's panel: a right change also puts the register back on its placeholders,
    // and closing clears the sale.
    bool servesRegister;
};

// The text and colour of one label of a panel, whichever kind of widget shows it.
struct BillLabel {
    std::string* text = nullptr;
    ui::Color* color = nullptr;
};

// A change-giving bill panel: shows the amount to pay, the cash the customer handed over and
// the change due, and lets the player put the change together from value buttons, undo the
// last value, clear everything one value at a time, and confirm. The right change books the
// sale; too much or too little shows a message and leaves the panel open.
//
// SodaBillPanel and MilkBillPanel share this implementation and keep their own names for the
// labels and the price controller.
class BillPanel : public eng::Behaviour {
public:
    static constexpr float kFive = 5.0f;
    static constexpr float kTen = 10.0f;
    static constexpr double kClearStepSeconds = 0.2;

    eng::ObjectRef Changeis_high;
    eng::ObjectRef Enough_change;
    eng::ObjectRef Congrats;
    float savedPrice = 0.0f;
    eng::Ref<audio::AudioSource> Coins_flip;
    audio::AudioClipPtr Coinsflip;

    void onEnable() override;
    void onDisable() override;

    // The confirm button: it adds no value.
    void AddOne();
    void AddFive();
    void AddTen();
    void AddCustom(float amount);
    void RemoveLastAddedValue();
    void ResetCash();

    float givingCashAmount() const { return payment_.givingCash; }
    size_t addedValueCount() const { return payment_.addedValues.size(); }
    bool clearing() const { return payment_.resetting; }
    const BillFace& face() const { return *face_; }

    // Equal up to a millionth of the larger amount (or a few of the smallest floats near 0).
    static bool approximately(float a, float b);

protected:
    explicit BillPanel(const BillFace& face);

    enum class Line { AmountToPay, ReceivedCash, ChangeDue, GivingCash };
    // The panel's own label for each line.
    virtual BillLabel label(Line line) const = 0;

    template <class T> static auto sharedClassInfo(eng::ClassInfo::Builder<T>&& builder) {
        return std::move(builder)
            .template operation<&T::AddOne>("AddOne")
            .template operation<&T::AddFive>("AddFive")
            .template operation<&T::AddTen>("AddTen")
            .template operation<&T::RemoveLastAddedValue>("RemoveLastAddedValue")
            .template operation<&T::ResetCash>("ResetCash")
            .template field<&T::Changeis_high>("Changeis_high")
            .template field<&T::Enough_change>("Enough_change")
            .template field<&T::Congrats>("Congrats")
            .template field<&T::Coins_flip>("Coins_flip");
    }

private:
    void AddCash(float amount);
    void UpdateGivingCashDisplay();
    eng::Sequence ResetValuesSequence();

    void showAmount(Line line, float amount) const;
    // The change due as the panel shows it, read back from its label.
    float shownChangeDue() const;
    void handBackRegister() const;

    const BillFace* face_;
    // A copy has the settings, not the values the player added.
    struct Payment {
        float givingCash = 0.0f;
        std::vector<float> addedValues; // the last on top
        bool resetting = false;
    };
    eng::RunState<Payment> payment_;
};
