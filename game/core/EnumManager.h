/*
 * Groups the shared enumerations inside one class, so they are written as EnumManager::Gems::Gold
 * and the like. They are scoped enums, which do not convert to int on their own, so code that
 * indexes a list or stores a number must cast. Inserting or reordering an entry shifts the number
 * of everything after it.
 */
#pragma once
// The enumerations every subsystem shares. Values count from 0 in this order with no gaps: the
// stored record and the sheets use the numbers.

class EnumManager {
public:
    enum class Maps {
        NomalStage,
        ReinforceStoneDungeon,
        SkillDungeon,
        WorldBoss,
        PromotionMap,
        SummonDungeon,
        InfinityTower,
        RealWorldBoss,
        GuildDungeon,
        GoldDungeon,
        AuraDungeon,
        HextechTower,
        HextechDungeon,
    };

    // The kinds run from Gold at 0 to PetTicket at 32. All is 33, which equals the number of kinds
    // before it, so a currency added ahead of it changes its value too.
    enum class Gems {
        Gold,
        Dia,
        Ruby,
        LevelStone,
        ReinforceStone,
        SoulStone,
        Dice,
        DragonExtract,
        SummonStone,
        DungeonStoneKey,
        DungeonSummonKey,
        DungeonSkillKey,
        DungeonBossKey,
        StaffTicket,
        BookTicket,
        HatTicket,
        GloveTicket,
        RobeTicket,
        RingTicket,
        NecklaceTicket,
        Mileage,
        EventGoods,
        GuildCoin,
        DungeonGoldKey,
        EarringTicket,
        CostumeCoin,
        AuraStone,
        AuraTicket,
        AuraKey,
        HextechKey,
        HextechPotion,
        PetStone,
        PetTicket,
        All,   // every currency at once
    };

    enum class Skills {
        WolfClaw,
        Thunderbolt,
        DimensionOrb,
        LaserScroll,
        ShockWave,
        ShadowAssault,
        DragonBlast,
        DragonRoar,
        ThunderBall,
        Tonado,
        DimensionMateor,
        Blackhole,
        DevilJudgment,
        DimensionMissile,
    };

    // Staff to Necklace (0 to 6) match the order of StaffTicket to NecklaceTicket (13 to 19) in
    // Gems, but EarringTicket is 24, so adding 13 fails for Earring.
    enum class Equip { Staff, Book, Hat, Glove, Robe, Ring, Necklace, Earring };

    enum class RewardItem { Gem, EquipItem, Skill, Relic, AdvRelic, HextechRelic, TranscendSkill, AuraItem, PetItem };

    enum class UI_Panels {
        EquipPanel,
        SkillPanel,
        AbilityPanel,
        DungeonPanel,
        MailPanel,
        LoadingPanel,
        StageClearPanel,
        DiePanel,
        MissionPanel,
        GuildPanel,
    };

    enum class TimePackageType { Stage, Level };
};
