/*
 * Sells free skill points and turns them into learned ones. Buying only raises the free count; the
 * characteristics change when a point is learned or the whole set is replaced, and both then
 * recalculate the hero. The wood price needs the bag, so Connect must come before a purchase with
 * wood.
 */
#include "hero/Skills.h"

#include <stdexcept>

#include "hero/Character.h"
#include "hero/HeroResources.h"

namespace fw {

HeroResources& Skills::Resources() {
    if (!resources_) throw std::logic_error("Skills used before the bag was connected");
    return *resources_;
}

bool Skills::BuyFreePoints(Currency currency) {
    using C = Currency;
    if (currency == C::Wood) {
        HeroResources& bag = Resources();
        if (hero_.currency(C::Wood) < woodPrice || bag.ResourceCount(resourceId) < resourcePrice) {
            // When both parts are short, the message names the wood.
            feedback_.ShowErrorNotEnough(hero_.currency(C::Wood) < woodPrice ? Shortage::Wood : Shortage::RuneDust);
            return false;
        }
        hero_.RemoveCurrency(C::Wood, woodPrice);
        bag.RemoveResource(resourceId, resourcePrice);
        // Only the wood price climbs, from 100 to 120 after the first purchase; the Rune Dust and
        // gem prices stay.
        woodPrice += woodPriceMult;
    } else if (currency == C::Gems) {
        if (hero_.currency(C::Gems) < gemsPrice) {
            feedback_.ShowErrorNotEnough(Shortage::Gems);
            return false;
        }
        hero_.RemoveCurrency(C::Gems, gemsPrice);
    } else {
        return false;
    }
    ++FreePoints;
    return true;
}

bool Skills::LearnPoint(int skillStatId, bool lvlRequire) {
    if ((lvlRequire && hero_.Level < levelRequire) || FreePoints <= 0) return false;
    // A bad index throws here, before the free point is spent.
    ++StatPoints.at(static_cast<std::size_t>(skillStatId));
    --FreePoints;
    hero_.CalculateStats();
    return true;
}

void Skills::SetPrices(int _gemsPrice, int _woodPrice, int _resourcePrice) {
    gemsPrice = _gemsPrice;
    woodPrice = _woodPrice;
    resourcePrice = _resourcePrice;
}

void Skills::SetStats(const std::array<int, 6>& _stats) {
    StatPoints = _stats;
    hero_.CalculateStats();
}

}  // namespace fw
