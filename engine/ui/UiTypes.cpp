/*
 * Registers the UI's enumerations and components by name, along with the loader that turns a .png
 * into a Sprite. RegisterUiTypes does its work once per process and returns at once on later
 * calls, so several modules can each ask for it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFile.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputShortcut.h"
#include "engine/ui/MenuNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SliderInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchControlsFade.h"

namespace engine {

void RegisterUiTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call returns instead of registering twice. The flag
    // is a plain bool, so calls must not come from several threads at once.
    done = true;
    RegisterRenderTypes();
    // Each name carries its enumerator's number. These follow the declaration order of TextAnchor,
    // so an enumerator inserted in the middle there shifts the later numbers and this table must
    // change with it.
    RegisterEnum<TextAnchor>({{"UpperLeft", 0},
                              {"UpperCenter", 1},
                              {"UpperRight", 2},
                              {"MiddleLeft", 3},
                              {"MiddleCenter", 4},
                              {"MiddleRight", 5},
                              {"LowerLeft", 6},
                              {"LowerCenter", 7},
                              {"LowerRight", 8}});
    RegisterEnum<HorizontalWrapMode>({{"Wrap", 0}, {"Overflow", 1}});
    RegisterEnum<VerticalWrapMode>({{"Truncate", 0}, {"Overflow", 1}});
    // The numbers are not list positions: "Filled" is 3 although it stands second. A new entry
    // needs its enumerator's own number.
    RegisterEnum<ImageType>({{"Simple", 0}, {"Filled", 3}});
    RegisterEnum<FillMethod>({{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 4}, {"Arc", 5}});
    RegisterEnum<SliderDirection>(
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    RegisterType<RectTransform>("RectTransform");
    RegisterType<Animator>("Animator");
    RegisterType<MenuNavigation>("MenuNavigation");
    RegisterType<InputShortcut>("InputShortcut");
    RegisterType<SliderInput>("SliderInput");
    RegisterType<Canvas>("Canvas");
    RegisterType<CanvasGroup>("CanvasGroup");
    RegisterType<Image>("Image");
    RegisterType<Text>("Text");
    RegisterType<Button>("Button");
    RegisterType<Slider>("Slider");
    RegisterType<Toggle>("Toggle");
    RegisterType<EventTrigger>("EventTrigger");
    RegisterType<TouchControlsFade>("TouchControlsFade");
    Resources::RegisterLoader<Sprite>(".png", [](const std::string& path) -> std::shared_ptr<Sprite> {
        auto tex = LoadTextureFile(path);
        // A failed load yields a null sprite; without this check the size below would be read
        // through a null pointer.
        if (!tex) return nullptr;
        // The sprite spans the whole picture: a 64 x 32 file gives the rectangle {0, 0, 64, 32}.
        return Sprite::Create(tex, {0, 0, float(tex->width()), float(tex->height())});
    });
}

} // namespace engine
