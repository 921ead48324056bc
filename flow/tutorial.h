#pragma once
// Tutorials shown once: the tutorial scene's way on (GoToNext), and the panels of CarTutorial
// and RobotTutorial, shown for 10 seconds on the first visit of their scene. A panel's flag is
// stored only at the end of its 10 seconds, so a visit cut short shows it again.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

class Tutorial : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Tutorial>& b);

    // The next scene by build index; stores "Tutorial" 1.
    void GoToNext();
};

class TutorialPanel : public engine::Component {
public:
    engine::Ref<engine::Object> Tutorial;

    void OnStart() override;

protected:
    virtual std::string_view key() const = 0;

private:
    engine::Routine ShowForTenSeconds();
};

class CarTutorial : public TutorialPanel {
public:
    static void Describe(engine::TypeBuilder<CarTutorial>& b);

protected:
    std::string_view key() const override;
};

class RobotTutorial : public TutorialPanel {
public:
    static void Describe(engine::TypeBuilder<RobotTutorial>& b);

protected:
    std::string_view key() const override;
};
