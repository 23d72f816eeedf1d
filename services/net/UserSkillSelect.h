#pragma once
// "UserSkillSelect": equips a skill.

#include <cstdint>

#include "services/net/Endpoint.h"
#include "services/state/HeroSkill.h"

namespace Game::APIs {

class UserSkillSelect : public Endpoint<UserSkillSelect> {
 public:
  static constexpr const char* Key = "UserSkillSelect";

  struct Response : ApiResponse {
    std::int32_t SkillUsing = 0;
    std::int32_t SkillLevel = 0;  ///< not used by the game
    template <class R, class Field>
    static void Fields(R& r, Field&& field) {
      field("SkillUsing", r.SkillUsing);
      field("SkillLevel", r.SkillLevel);
    }
  };
  using Request = EndpointRequest<UserSkillSelect>;

  /// Form: `Token`, `Skill` = the skill's number.
  static std::shared_ptr<Wait> Post(HeroSkill skill, Callback<const Response&> callback = {});
};

}  // namespace Game::APIs
