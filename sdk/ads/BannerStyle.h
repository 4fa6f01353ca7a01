#pragma once

#include <string>

#include "eng/core/Event.h"
#include "eng/math/Color.h"

namespace sdk {

/// Where the ads layer puts the banner (the bridge has its own TOP/BOTTOM enumeration).
enum class BannerPosition { Top = 0, Bottom = 1 };

class IReadOnlyBannerStyle {
public:
    virtual ~IReadOnlyBannerStyle() = default;
    virtual BannerPosition Position() const = 0;
    /// Red, green, blue and alpha, each 0..1.
    virtual eng::Color BackgroundColor() const = 0;
};

class IBannerStyle : public IReadOnlyBannerStyle {
public:
    virtual void SetPosition(BannerPosition position) = 0;
    virtual void SetBackgroundColor(const eng::Color& color) = 0;
};

/// A banner's style that tells who listens when a value really changes.
class BannerStyle final : public IBannerStyle {
public:
    BannerStyle() = default;
    BannerStyle(BannerPosition position, const eng::Color& color) : position_(position), backgroundColor_(color) {}
    explicit BannerStyle(const IReadOnlyBannerStyle& other)
        : position_(other.Position()), backgroundColor_(other.BackgroundColor()) {}
    BannerStyle(const BannerStyle& other) : position_(other.position_), backgroundColor_(other.backgroundColor_) {}
    BannerStyle& operator=(const BannerStyle& other) {
        SetPosition(other.position_);
        SetBackgroundColor(other.backgroundColor_);
        return *this;
    }

    BannerPosition Position() const override { return position_; }
    eng::Color BackgroundColor() const override { return backgroundColor_; }
    /// Stores a different position and raises `PropertyChanged` with "Position"; an equal one changes nothing.
    void SetPosition(BannerPosition position) override {
        if (position == position_) return;
        position_ = position;
        PropertyChanged.Invoke(this, "Position");
    }
    /// Stores a colour that differs in any component and raises `PropertyChanged` with "BackgroundColor".
    void SetBackgroundColor(const eng::Color& color) override {
        if (color.r == backgroundColor_.r && color.g == backgroundColor_.g && color.b == backgroundColor_.b &&
            color.a == backgroundColor_.a)
            return;
        backgroundColor_ = color;
        PropertyChanged.Invoke(this, "BackgroundColor");
    }

    /// (sender, property name).
    eng::Event<BannerStyle, const BannerStyle*, std::string> PropertyChanged;

private:
    BannerPosition position_ = BannerPosition::Top;
    eng::Color backgroundColor_{0, 0, 0, 0};
};

}  // namespace sdk
