#pragma once
// TTF_Init / TTF_Quit for as long as the object lives; SDL_ttf counts them, so holders nest.
namespace frontend {

class TtfLibrary {
public:
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

}  // namespace frontend
