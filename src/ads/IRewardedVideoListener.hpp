#pragma once
// IRewardedVideoListener: what a screen implements to be told that a rewarded video was watched
// to the end (AdsManager.CallRewardedAd stores it, AdsManager.RewardedVideoComplete tells it).
// No screen implements it.

class IRewardedVideoListener {
public:
    virtual ~IRewardedVideoListener() = default;
    virtual void RewardedVideoComplete() = 0;
};
