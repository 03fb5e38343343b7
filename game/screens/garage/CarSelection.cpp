/*
 * Steps through the list of cars, shows one with its price and bars, and sells or selects it
 * against the stored balances and ownership. `count` is the car to show and `lastCar` the one
 * shown before; ShowCar ends with both equal. The purchase path rests on that, since AskToBuy
 * reads `count` while ConfirmPurchase and BuyButtonPressed read `lastCar`. Each of these three
 * works out the payment afresh from the balances, so a change in between is noticed.
 */
#include "game/screens/garage/CarSelection.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/car/spawn/ChosenCar.h"
#include "game/common/Balance.h"
#include "game/common/StoredKeys.h"
#include "game/screens/menu/MainMenu.h"
#include "game/services/analytics/AnalyticsEvents.h"

#include <algorithm>

namespace game {

void CarSelection::Register(engine::TypeBuilder<CarSelection>& t) {
    t.field("vehicleModel", &CarSelection::vehicleModel)
        .field("count", &CarSelection::count)
        .field("lastCar", &CarSelection::lastCar)
        .field("buy_Btn", &CarSelection::buy_Btn)
        .field("selectbutton", &CarSelection::selectbutton)
        .field("Leftbtn", &CarSelection::Leftbtn)
        .field("Rightbtn", &CarSelection::Rightbtn)
        .field("lockScreen", &CarSelection::lockScreen)
        .field("priceBG", &CarSelection::priceBG)
        .field("pricetext", &CarSelection::pricetext)
        .field("cash", &CarSelection::cash)
        .field("coinImage", &CarSelection::coinImage)
        .field("gemImage", &CarSelection::gemImage)
        .field("speedBar", &CarSelection::speedBar)
        .field("gripBar", &CarSelection::gripBar)
        .field("weightBar", &CarSelection::weightBar)
        .field("turboBar", &CarSelection::turboBar)
        .field("carselectm", &CarSelection::carselectm)
        .field("mainmenu", &CarSelection::mainmenu)
        .field("gameMode", &CarSelection::gameMode)
        .field("videoAdPopUP", &CarSelection::videoAdPopUP)
        .field("carName", &CarSelection::carName)
        .field("pageText", &CarSelection::pageText)
        .field("confirmPopup", &CarSelection::confirmPopup)
        .field("confirmText", &CarSelection::confirmText)
        .field("confirmCurrency", &CarSelection::confirmCurrency)
        .op("AskToBuy", &CarSelection::AskToBuy)
        .op("ConfirmPurchase", &CarSelection::ConfirmPurchase)
        .op("CancelPurchase", &CarSelection::CancelPurchase)
        .op("SelectCarButton", &CarSelection::SelectCarButton)
        .op("BuyButtonPressed", &CarSelection::BuyButtonPressed)
        .op("selectbtn", &CarSelection::selectbtn)
        .op("carslectmenu", &CarSelection::carslectmenu)
        .op("backbtn", &CarSelection::backbtn)
        .op("ShowPanel", &CarSelection::ShowPanel)
        .op("HidePanel", &CarSelection::HidePanel)
        .op("VideoAds_OnClick", &CarSelection::VideoAds_OnClick);
}

namespace {
void Show(const engine::Ref<engine::Object>& o, bool show) {
    if (o) o->SetActive(show);
}
// For a reference to a component: switches the whole object it sits on, children included, not
// just the component.
template <class C> void ShowOf(const engine::Ref<C>& c, bool show) {
    if (c) c->object().SetActive(show);
}
// The bar values come from the car's data, so they are held to the 0 to 1 of a fill: 1.3 shows as
// a full bar.
void Fill(const engine::Ref<engine::Image>& bar, float amount) {
    if (bar) bar->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}
} // namespace

void CarSelection::Start() {
    _audio = GetComponent<engine::AudioSource>();
    Show(carselectm, false);
    Show(confirmPopup, false);
    // Car 0 is marked as owned at each start, before ChosenCar looks for an owned car to fall back
    // to.
    WritePref(keys::OwnedCar, 0, 1);
    lastCar = ChosenCar(int(vehicleModel.size()));
    // SelectCarButton takes a step, not an index. Counting from 0 makes the step land on the
    // chosen car: 0 + 5 shows car 5.
    count = 0;
    SelectCarButton(lastCar);
}

void CarSelection::PlayClick() {
    if (_audio) _audio->Play();
}

// Moves by `car_` places, negative to the left, and stops at the ends: with 8 cars, a step of 1
// from car 7 stays at 7.
void CarSelection::SelectCarButton(int car_) {
    PlayClick();
    if (vehicleModel.empty()) return;
    // The sum is made in 64 bits so that a large step cannot overflow before it is clamped. The
    // empty list has returned by now; its upper bound of -1 would lie below the lower one, which
    // std::clamp does not allow.
    count = int(std::clamp(int64_t(count) + car_, int64_t(0), int64_t(vehicleModel.size()) - 1));
    ShowCar();
}

// Needs a list that is not empty, which the callers check. Both indexes are clamped first because
// they are public registered fields that can hold a value outside the list.
void CarSelection::ShowCar() {
    int last = int(vehicleModel.size()) - 1;
    lastCar = std::clamp(lastCar, 0, last);
    count = std::clamp(count, 0, last);
    if (Leftbtn) Leftbtn->interactable = count != 0;
    if (Rightbtn) Rightbtn->interactable = count != last;
    const Vehicle& car = vehicleModel[size_t(count)];
    if (carName) carName->text = car.name;
    if (pageText) pageText->text = std::to_string(count + 1) + " / " + std::to_string(vehicleModel.size());
    bool coinPrice = car.type == "Coin";
    if (pricetext) pricetext->text = std::to_string(coinPrice ? car.vehiclePrice : car.gem);
    if (cash) cash->SetSprite(coinPrice ? coinImage.asset : gemImage.asset);
    // Hide first, then show: when both indexes name the same car, as on reopening the garage, the
    // other order would leave the stand empty.
    Show(vehicleModel[size_t(lastCar)].vehicle, false);
    Show(car.vehicle, true);
    Fill(speedBar, car.vehicleSpeed);
    Fill(gripBar, car.vehicleGrip);
    Fill(weightBar, car.vehicleWeight);
    Fill(turboBar, car.vehicleTurbo);
    bool owned = CarOwned(count);
    ShowOwned(owned);
    // ShowOwned only decides whether the buy button is visible; whether it can be pressed depends
    // on the balances at this moment.
    if (!owned && buy_Btn) buy_Btn->interactable = CanBuy(car);
    lastCar = count;
}

void CarSelection::ShowOwned(bool owned) {
    Show(priceBG, !owned);
    ShowOf(lockScreen, !owned);
    ShowOf(selectbutton, owned);
    ShowOf(buy_Btn, !owned);
}

// Coins that cover the coin price are enough for a car of either type; gems count only where the
// type is not "Coin". With a price of 3000 coins or 20 gems, 500 coins and 20 gems are enough for
// a gem car.
bool CarSelection::CanBuy(const Vehicle& car) const {
    if (ReadPref(keys::Coins) >= car.vehiclePrice) return true;
    return car.type != "Coin" && car.gem > 0 && ReadPref(keys::Gems) >= car.gem;
}

// Coins are tried first, so a player who could pay either way keeps the gems. An empty currency is
// the sign that neither balance is enough; the amount cannot tell, since a car priced at 0 coins
// also gives 0.
CarSelection::Payment CarSelection::PaymentFor(const Vehicle& car) {
    if (ReadPref(keys::Coins) >= car.vehiclePrice) return {"Coins", car.vehiclePrice};
    if (car.gem > 0 && ReadPref(keys::Gems) >= car.gem) return {"Gems", car.gem};
    return {"", 0};
}

// The unit follows the amount, and a car without a name still gives a whole sentence: "Buy this
// car for 1 gem?"
std::string CarSelection::ConfirmationText(const Vehicle& car, const Payment& pay) {
    const bool one = pay.amount == 1;
    const std::string unit = pay.currency == "Gems" ? (one ? "gem" : "gems") : (one ? "coin" : "coins");
    const std::string what = car.name.empty() ? "this car" : car.name;
    return "Buy " + what + " for " + std::to_string(pay.amount) + " " + unit + "?";
}

void CarSelection::AskToBuy() {
    if (!InList(count)) return;
    const Vehicle& car = vehicleModel[size_t(count)];
    if (CarOwned(count)) return;
    const Payment pay = PaymentFor(car);
    if (pay.currency.empty()) return; // the buy button is not pressable then
    PlayClick();
    ShowConfirmation(car, pay);
}

void CarSelection::ShowConfirmation(const Vehicle& car, const Payment& pay) {
    // Kept for ConfirmPurchase, which buys only while the payment still equals this one.
    asked_ = pay;
    if (confirmText) confirmText->text = ConfirmationText(car, pay);
    if (confirmCurrency)
        confirmCurrency->SetSprite(pay.currency == "Gems" ? gemImage.asset : coinImage.asset);
    // Without a popup there is no confirm button to press, so the request ends here with a warning
    // instead of buying unasked.
    if (!confirmPopup) {
        engine::Log::Warning("The garage has no purchase confirmation: nothing is bought");
        return;
    }
    confirmPopup->SetActive(true);
}

// Buys only what the confirmation said: should the balances have changed since it opened (a
// video's gem), it shows the new price instead and waits for another press.
void CarSelection::ConfirmPurchase() {
    if (!InList(lastCar)) return;
    const Vehicle& car = vehicleModel[size_t(lastCar)];
    const Payment pay = PaymentFor(car);
    // Currency and amount must both match. If the popup said 20 gems and the coins have since
    // reached the coin price of 3000, it is shown again with 3000 coins.
    if (pay.currency != asked_.currency || pay.amount != asked_.amount) {
        // Neither balance covers the car any more, so there is no new price to offer and the popup
        // just closes.
        if (pay.currency.empty()) {
            Show(confirmPopup, false);
            return;
        }
        ShowConfirmation(car, pay);
        return;
    }
    Show(confirmPopup, false);
    BuyButtonPressed();
}

void CarSelection::CancelPurchase() {
    PlayClick();
    Show(confirmPopup, false);
}

bool CarSelection::InList(int car) const {
    return car >= 0 && car < int(vehicleModel.size());
}

// Carries out the purchase without asking. It checks the index and the payment itself, because it
// is also registered as an operation and can be called without the confirmation.
void CarSelection::BuyButtonPressed() {
    if (!InList(lastCar)) {
        engine::Log::Warningf("Car {} is not in the garage's list of {}: nothing is bought", lastCar,
                              vehicleModel.size());
        return;
    }
    const Vehicle& car = vehicleModel[size_t(lastCar)];
    const Payment pay = PaymentFor(car);
    if (pay.currency.empty()) return;
    if (pay.currency == "Coins") PlayClick();
    // The price is widened before its sign is turned, so no 32-bit amount can overflow.
    ChangeBalance(pay.currency == "Gems" ? keys::Gems : keys::Coins, -int64_t(pay.amount));
    WritePref(keys::OwnedCar, lastCar, 1);
    if (pricetext) pricetext->text = std::to_string(car.vehiclePrice);
    ShowOwned(true);
    // A car just bought becomes the chosen one at once, without a press on the select button.
    WritePref(keys::CarSelected, count);
    Show(priceBG, false);
    WritePref(keys::VehiclePurchase, 1.0f);
    // Lets the components on this same object refresh the balance display after the payment;
    // having none that answers is accepted.
    object().SendMessage("UpdateCoins", {}, engine::SendOptions::DontRequireReceiver);
    services::AnalyticsEvents::CarBought(lastCar);
}

// Only a car the player owns can be chosen, whichever way the shown car and the button got here.
void CarSelection::selectbtn() {
    if (!CarOwned(count)) {
        engine::Log::Warningf("Car {} is not owned: it cannot be chosen", count);
        return;
    }
    PlayClick();
    WritePref(keys::CarSelected, count);
    Show(carselectm, false);
    Show(gameMode, true);
    // Replaces the value written above when it is over the limit: car 17 is stored as 15.
    if (count > kHighestStoredCar) WritePref(keys::CarSelected, kHighestStoredCar);
}

void CarSelection::carslectmenu() {
    PlayClick();
    Show(carselectm, true);
    // Drawn again on each opening, since the balances may have changed while the garage was closed
    // and the buy button depends on them. ShowCar indexes the list, hence the check.
    if (!vehicleModel.empty()) ShowCar();
    // The first child of `mainmenu` is hidden while the garage is open; backbtn shows it again, so
    // its place among the children matters.
    if (mainmenu && mainmenu->childCount() > 0) mainmenu->GetChild(0)->SetActive(false);
}

void CarSelection::backbtn() {
    PlayClick();
    // The confirmation is closed along with the garage, so that it does not stand open over a
    // later visit.
    Show(confirmPopup, false);
    Show(carselectm, false);
    ShowOf(selectbutton, CarOwned(count));
    if (mainmenu && mainmenu->childCount() > 0) mainmenu->GetChild(0)->SetActive(true);
}

// A path that finds no object in the active scene is ignored without a message.
void CarSelection::SetPanelByPath(const std::string& path, bool show) {
    if (engine::Object* panel = engine::Engine::Current().activeScene().FindPath(path))
        panel->SetActive(show);
}

void CarSelection::ShowPanel(std::string path) {
    SetPanelByPath(path, true);
}

void CarSelection::HidePanel(std::string path) {
    SetPanelByPath(path, false);
}

// The offer closes even when there is no menu instance; in that case no video is requested.
void CarSelection::VideoAds_OnClick() {
    Show(videoAdPopUP, false);
    if (MainMenu::instance) MainMenu::instance->ShowVideoAdsRewarded(kGemReward);
}

} // namespace game
