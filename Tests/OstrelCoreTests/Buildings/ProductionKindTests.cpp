// Which production kinds make goods of their own.
#include "OstrelCore/Buildings/ProductionKind.hpp"

#include <gtest/gtest.h>

#include <set>

namespace om {
namespace {

TEST(ProductionKind, ProducersAreTheKindsThatMakeGoods) {
    using C = ProductionKind::Case;
    const std::set<C> producers{C::gather, C::mine,    C::farm,     C::fish,   C::clay,
                                C::apiary, C::orchard, C::workshop, C::pasture};
    for (const C c : allCases<C>())
        EXPECT_EQ(ProductionKind::of(c).isProducer(), producers.contains(c)) << caseName(c);
    EXPECT_TRUE(ProductionKind::gather(FloraKind::tree).isProducer());
    EXPECT_TRUE(ProductionKind::mine(DepositKind::coal).isProducer());
}

} // namespace
} // namespace om
