/*
 * Hands the engine its types in two steps: the package, camera, UI, render and audio groups go
 * through their own register functions, then the game's components follow one by one. Each game
 * component pairs a class with a string spelled like that class. The function returns nothing and
 * keeps no state of its own, so its whole effect lies in the calls it makes.
 */
#include "game/vehicle/VehicleTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/vehicle/BasicCameraInput.h"
#include "game/vehicle/BoostFlame.h"
#include "game/vehicle/CameraDragPad.h"
#include "game/vehicle/CarSettings.h"
#include "game/vehicle/CarSound.h"
#include "game/vehicle/CrashSparks.h"
#include "game/vehicle/Gravitytest.h"
#include "game/vehicle/MobileInput.h"
#include "game/vehicle/MobileInputGet.h"
#include "game/vehicle/MotionBlur_Effect.h"
#include "game/vehicle/SkidMarks.h"
#include "game/vehicle/SmoothFollow.h"
#include "game/vehicle/SpeedometerArc.h"
#include "game/vehicle/StuntDetect.h"
#include "game/vehicle/StuntManager.h"
#include "game/vehicle/TyreSmoke.h"
#include "game/vehicle/VehicleDebug.h"
#include "game/vehicle/VehicleMenu.h"
#include "vehiclekit/CameraDragHandler.h"
#include "vehiclekit/VehicleKitTypes.h"

namespace game {

void RegisterVehicleTypes() {
    using engine::RegisterType;
    vehiclekit::RegisterVehicleKitTypes();
    vehiclekit::RegisterCameraTypes();
    engine::RegisterUiTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    // The class and its string are written separately, so renaming a class does not change the
    // name it is registered under. A new component needs its header included above as well as a
    // line here.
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
    RegisterType<SpeedometerArc>("SpeedometerArc");
    RegisterType<MotionBlur_Effect>("MotionBlur_Effect");
    RegisterType<Gravitytest>("Gravitytest");
    RegisterType<CarSound>("CarSound");
    RegisterType<TyreSmoke>("TyreSmoke");
    RegisterType<SkidMarks>("SkidMarks");
    RegisterType<CrashSparks>("CrashSparks");
    RegisterType<BoostFlame>("BoostFlame");
}

} // namespace game
