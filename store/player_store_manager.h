#pragma once
// The tackle shop: a button-driven store of the same rods as the rod store (ownership keys are
// shared). One item shows at a time, its panel and model switched on; three sliders show its
// values and a label per item holds its price as text. It keeps its own equipped key
// ("EquipeItem") and plays its own click when "Sound" is 1.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AudioSource;
class Slider;
class Text;
}  // namespace engine

class playerStoreManager : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<playerStoreManager>& b);

    using ObjectRef = engine::Ref<engine::Object>;

    std::vector<ObjectRef> itemSwipe;
    std::vector<ObjectRef> ModelSwipe;
    ObjectRef VideoButton;
    ObjectRef buy_button;
    ObjectRef select_button;
    ObjectRef selected_button;
    ObjectRef NECMessage;
    ObjectRef ConfirmBuy;
    int arrayIndex = 0;
    engine::Ref<engine::Slider> FirstProperty;
    engine::Ref<engine::Slider> SecondProperty;
    engine::Ref<engine::Slider> ThirdProperty;
    std::vector<float> FirstValues;
    std::vector<float> SecondValues;
    std::vector<float> ThirdValues;
    std::vector<engine::Ref<engine::Text>> ItemPrices;
    std::vector<ObjectRef> ItemPricesImages;
    ObjectRef next_button;
    ObjectRef prev_button;
    engine::Ref<engine::Text> totalCashText;
    int ItemPrice = 0;
    bool confirmation = false;
    engine::Ref<engine::AudioSource> BtnClickSound;
    engine::Ref<engine::AudioSource> GunSwipeSound;
    bool isAd = false;

    void BtnController(std::string name);
    void YNButton(std::string btnName);
    void OKButton();
    void BtnSoundControl();
    void BtnGunSwipeControl();

    void OnStart() override;

private:
    // Per item: its label holds a price; an item without one cannot be bought.
    std::vector<char> priced_;

    int ItemCount() const { return static_cast<int>(itemSwipe.size()); }
    bool Owned(int item);
    bool PriceOf(int item, int& price) const;
    void ShowItem(int item);
    void RefreshPanel(int item);
    void RefreshBrowseButtons();
    void ShowEquipButtons(int item);
};
