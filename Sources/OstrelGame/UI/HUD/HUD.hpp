// HUD: the per-frame builder of the in-game interface. One is made for every painted frame over that
// frame's canvas and the running session. It keeps the frame's kit (canvas, fonts, click records and
// widgets) and the parts that draw with it, one accessor each: the frame's layout, the bars, the build
// menu, the inspector and the actions below it, the cards, the marks over the world and the maps.
// Widgets draw at once and record what can be clicked; the painter hands the records to the session at
// the end of the frame. Main thread only.
#pragma once

#include "OstrelGame/UI/HUD/BuildMenu/HUDBuildMenu.hpp"
#include "OstrelGame/UI/HUD/Cards/HUDChronicle.hpp"
#include "OstrelGame/UI/HUD/Cards/HUDFrontier.hpp"
#include "OstrelGame/UI/HUD/Cards/HUDInfoCards.hpp"
#include "OstrelGame/UI/HUD/Cards/HUDSettlementCards.hpp"
#include "OstrelGame/UI/HUD/HUDBars.hpp"
#include "OstrelGame/UI/HUD/HUDFrame.hpp"
#include "OstrelGame/UI/HUD/HUDKit.hpp"
#include "OstrelGame/UI/HUD/HUDMap.hpp"
#include "OstrelGame/UI/HUD/HUDWorldMarks.hpp"
#include "OstrelGame/UI/HUD/Inspector/HUDBuildingActions.hpp"
#include "OstrelGame/UI/HUD/Inspector/HUDInspector.hpp"
#include "OstrelGame/UI/HUD/Inspector/HUDRouteActions.hpp"

namespace om {

class HUD {
  public:
    HUD(GameSession& session, Canvas& canvas);
    HUD(const HUD&) = delete;
    HUD& operator=(const HUD&) = delete;

    // The whole frame.
    void paintAll() { frame_.paintAll(); }

    HUDKit& kit() { return kit_; }
    const HUDKit& kit() const { return kit_; }
    HUDFrame& frame() { return frame_; }
    HUDBars& bars() { return bars_; }
    HUDBuildMenu& buildMenu() { return buildMenu_; }
    HUDInspector& inspector() { return inspector_; }
    HUDBuildingActions& buildingActions() { return buildingActions_; }
    HUDRouteActions& routes() { return routes_; }
    HUDChronicle& chronicle() { return chronicle_; }
    HUDSettlementCards& settlementCards() { return settlementCards_; }
    HUDInfoCards& infoCards() { return infoCards_; }
    HUDFrontier& frontier() { return frontier_; }
    HUDWorldMarks& worldMarks() { return worldMarks_; }
    HUDMap& map() { return map_; }

  private:
    HUDKit kit_;
    HUDFrame frame_;
    HUDBars bars_;
    HUDBuildMenu buildMenu_;
    HUDInspector inspector_;
    HUDBuildingActions buildingActions_;
    HUDRouteActions routes_;
    HUDChronicle chronicle_;
    HUDSettlementCards settlementCards_;
    HUDInfoCards infoCards_;
    HUDFrontier frontier_;
    HUDWorldMarks worldMarks_;
    HUDMap map_;
};

inline HUD::HUD(GameSession& session, Canvas& canvas)
    : kit_(session, canvas), frame_(*this, kit_), bars_(*this, kit_), buildMenu_(*this, kit_),
      inspector_(*this, kit_), buildingActions_(*this, kit_), routes_(*this, kit_), chronicle_(*this, kit_),
      settlementCards_(*this, kit_), infoCards_(*this, kit_), frontier_(*this, kit_),
      worldMarks_(*this, kit_), map_(*this, kit_) {}

} // namespace om
