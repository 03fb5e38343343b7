/*
 * Brings together the registrations a driving scene needs. RegisterVehicleTypes calls the vehicle
 * kit's and the engine's own registration functions first, then adds the game's components one by
 * one under their class names.
 */
#include "game/car/CarTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/car/camera/BasicCameraInput.h"
#include "game/car/camera/CameraDragPad.h"
#include "game/car/camera/SmoothFollow.h"
#include "game/car/controls/CarSettings.h"
#include "game/car/controls/MobileInput.h"
#include "game/car/controls/MobileInputGet.h"
#include "game/car/effects/BoostFlame.h"
#include "game/car/effects/CrashSparks.h"
#include "game/car/effects/MotionBlur_Effect.h"
#include "game/car/effects/SkidMarks.h"
#include "game/car/effects/TyreSmoke.h"
#include "game/car/sounds/CarSound.h"
#include "game/car/spawn/VehicleDebug.h"
#include "game/car/spawn/VehicleMenu.h"
#include "game/car/stunts/StuntDetect.h"
#include "game/car/stunts/StuntManager.h"
#include "vehiclekit/CameraDragHandler.h"
#include "vehiclekit/VehicleKitTypes.h"

namespace game {

void RegisterVehicleTypes() {
    using engine::RegisterType;
    vehiclekit::RegisterVehicleKitTypes();
    vehiclekit::RegisterCameraTypes();
    engine::RegisterUiTypes();
    // RegisterUiTypes already calls this on its first run, so the render registration has to
    // accept being repeated. Naming it here keeps the car's need for render types independent of
    // what the UI happens to pull in.
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    // A new component needs its header included above, a static Register that takes its
    // TypeBuilder, as MobileInput has, and a line here.
    RegisterType<MobileInput>("MobileInput");
    RegisterType<MobileInputGet>("MobileInputGet");
    RegisterType<VehicleMenu>("VehicleMenu");
    RegisterType<CarSettings>("CarSettings");
    RegisterType<VehicleDebug>("VehicleDebug");
    RegisterType<StuntManager>("StuntManager");
    RegisterType<StuntDetect>("StuntDetect");
    RegisterType<SmoothFollow>("SmoothFollow");
    RegisterType<BasicCameraInput>("BasicCameraInput");
    RegisterType<CameraDragPad>("CameraDragPad");
    RegisterType<MotionBlur_Effect>("MotionBlur_Effect");
    RegisterType<CarSound>("CarSound");
    RegisterType<TyreSmoke>("TyreSmoke");
    RegisterType<SkidMarks>("SkidMarks");
    RegisterType<CrashSparks>("CrashSparks");
    RegisterType<BoostFlame>("BoostFlame");
}

} // namespace game
