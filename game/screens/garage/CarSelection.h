#pragma once
// The garage panel of the main menu, on the "Main Menu" object beside the menu controller. One car
// is shown at a time on the showroom stand with its four bars and its price; arrows step through
// the list, the buy button pays (coins first when they cover the coin price, else gems), the select
// button stores the choice ("CarSelected", at most 15) and opens the mode panel. The select button
// is shown, and answers, only for a car the player owns; a stored choice of a car not owned falls
// back to the nearest owned car (game/car/spawn/ChosenCar.h).
//
// A car shown with a gem price can be bought with gems alone: its buy button is pressable when the
// coins cover the coin price or the gems cover the gem price. Gems pay only for a car that has a gem
// price (a car without one is never handed over for "0 gems").
//
// The buy button asks first: `AskToBuy` opens a confirmation that names the car, the currency and
// the amount the purchase will take (the same choice `BuyButtonPressed` makes), and its confirm
// button buys. The garage also shows the car's name and its place in the list ("3 / 8").
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

struct Vehicle {
    engine::Ref<engine::Object> vehicle;
    int32_t vehiclePrice = 0;
    float vehicleSpeed = 0, vehicleWeight = 0, vehicleGrip = 0, vehicleTurbo = 0;
    int32_t gem = 0;
    std::string type = "Coin";
    float camDistance = 0;
    std::string name; // shown above the car, e.g. "DRIFTER"

    static void Register(engine::RecordBuilder<Vehicle>& r) {
        r.field("vehicle", &Vehicle::vehicle)
            .field("vehiclePrice", &Vehicle::vehiclePrice)
            .field("vehicleSpeed", &Vehicle::vehicleSpeed)
            .field("vehicleWeight", &Vehicle::vehicleWeight)
            .field("vehicleGrip", &Vehicle::vehicleGrip)
            .field("vehicleTurbo", &Vehicle::vehicleTurbo)
            .field("gem", &Vehicle::gem)
            .field("type", &Vehicle::type)
            .field("camDistance", &Vehicle::camDistance)
            .field("name", &Vehicle::name);
    }
};

class CarSelection : public engine::Component {
public:
    std::vector<Vehicle> vehicleModel;
    int count = 0;
    int lastCar = 0;
    engine::Ref<engine::Button> buy_Btn, selectbutton, Leftbtn, Rightbtn;
    engine::Ref<engine::Image> lockScreen;
    engine::Ref<engine::Object> priceBG;
    engine::Ref<engine::Text> pricetext;
    engine::Ref<engine::Image> cash;
    engine::ResourceRef<engine::Sprite> coinImage, gemImage;
    engine::Ref<engine::Image> speedBar, gripBar, weightBar, turboBar;
    engine::Ref<engine::Object> carselectm, mainmenu, gameMode, videoAdPopUP;
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<engine::Text> carName, pageText;
    engine::Ref<engine::Object> confirmPopup;
    engine::Ref<engine::Text> confirmText;
    engine::Ref<engine::Image> confirmCurrency;

    // What a purchase of a car takes now: coins when they cover its coin price, else its gem price
    // in gems when they cover it; `amount` 0 when neither does.
    struct Payment {
        std::string currency; // "Coins" or "Gems"
        int32_t amount = 0;
    };
    static Payment PaymentFor(const Vehicle& car);
    // "Buy DRIFTER for 3000 coins?"
    static std::string ConfirmationText(const Vehicle& car, const Payment& pay);

    static constexpr int kHighestStoredCar = 15;
    static constexpr int kGemReward = 5;

    void Start() override;
    void SelectCarButton(int car_);
    void BuyButtonPressed();
    void AskToBuy();
    void ConfirmPurchase();
    void CancelPurchase();
    void selectbtn();
    void carslectmenu();
    void backbtn();
    void ShowPanel(std::string path);
    void HidePanel(std::string path);
    void VideoAds_OnClick();

    static void Register(engine::TypeBuilder<CarSelection>& t);

private:
    void PlayClick();
    void ShowCar();
    bool CanBuy(const Vehicle& car) const;
    bool InList(int car) const;
    void ShowOwned(bool owned);
    void ShowConfirmation(const Vehicle& car, const Payment& pay);
    Payment asked_; // what the open confirmation says
    void SetPanelByPath(const std::string& path, bool show);
};

} // namespace game
