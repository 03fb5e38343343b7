#pragma once
// Registers the ad components: the mediation controller, the facade, the reward router and the buttons.
namespace services {
void RegisterAdsTypes();
}
