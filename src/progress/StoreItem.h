// StoreItem.h — one coin pack of the shop.
#pragma once
#include <string>

#include "platform/ui/Text.h"

struct StoreItem {
  ObjectRef<Text> GetAmountText;  // shows GetAmount + " Coins"
  int GetAmount = 0;              // coins granted
  ObjectRef<Text> BuyAmountText;  // shows BuyAmount + "$"
  std::string BuyAmount;          // price without currency sign

  static void Describe(TypeBuilder<StoreItem>& t) {
    t.Field<&StoreItem::GetAmountText>("GetAmountText")
        .Field<&StoreItem::GetAmount>("GetAmount")
        .Field<&StoreItem::BuyAmountText>("BuyAmountText")
        .Field<&StoreItem::BuyAmount>("BuyAmount");
  }
};
