<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Things" tilewidth="448" tileheight="728" tilecount="22" columns="0" objectalignment="center">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" type="Bosses/Boss_1">
  <image width="448" height="728" source="images/Bosses_Boss_1.png"/>
 </tile>
 <tile id="1" type="Bosses/Boss_2">
  <image width="256" height="256" source="images/Bosses_Boss_2.png"/>
 </tile>
 <tile id="2" type="Bosses/Boss_3">
  <image width="104" height="80" source="images/Bosses_Boss_3.png"/>
 </tile>
 <tile id="3" type="Enemies/Bomb">
  <image width="88" height="272" source="images/Enemies_Bomb.png"/>
 </tile>
 <tile id="4" type="Enemies/BombHole">
  <image width="120" height="88" source="images/Enemies_BombHole.png"/>
 </tile>
 <tile id="5" type="Enemies/FireHorizontal">
  <image width="72" height="344" source="images/Enemies_FireHorizontal.png"/>
 </tile>
 <tile id="6" type="Enemies/FlyingRock">
  <image width="200" height="145" source="images/Enemies_FlyingRock.png"/>
 </tile>
 <tile id="7" type="Enemies/Lie">
  <image width="192" height="120" source="images/Enemies_Lie.png"/>
 </tile>
 <tile id="8" type="Enemies/Runner">
  <image width="128" height="312" source="images/Enemies_Runner.png"/>
 </tile>
 <tile id="9" type="Enemies/RunnerGate">
  <image width="144" height="384" source="images/Enemies_RunnerGate.png"/>
 </tile>
 <tile id="10" type="Enemies/Sea">
  <image width="40" height="64" source="images/Enemies_Sea.png"/>
 </tile>
 <tile id="11" type="Enemies/Spinner">
  <image width="160" height="160" source="images/Enemies_Spinner.png"/>
 </tile>
 <tile id="12" type="Enemies/Stone">
  <image width="120" height="120" source="images/Enemies_Stone.png"/>
 </tile>
 <tile id="13" type="Enemies/StoneHole">
  <image width="176" height="160" source="images/Enemies_StoneHole.png"/>
 </tile>
 <tile id="14" type="Enemies/Tank_1">
  <image width="192" height="192" source="images/Enemies_Tank_1.png"/>
 </tile>
 <tile id="15" type="Enemies/Tank_2">
  <image width="216" height="248" source="images/Enemies_Tank_2.png"/>
 </tile>
 <tile id="16" type="Enemies/Tank_3">
  <image width="280" height="344" source="images/Enemies_Tank_3.png"/>
 </tile>
 <tile id="17" type="Level_1/Bridge">
  <image width="32" height="32" source="images/Level_1_Bridge.png"/>
 </tile>
 <tile id="18" type="Level_1/WaterEffect">
  <image width="256" height="48" source="images/Level_1_WaterEffect.png"/>
 </tile>
 <tile id="19" type="PowerUp/PowerUpActive">
  <image width="120" height="80" source="images/PowerUp_PowerUpActive.png"/>
 </tile>
 <tile id="20" type="PowerUp/PowerUpBox">
  <image width="104" height="96" source="images/PowerUp_PowerUpBox.png"/>
 </tile>
 <tile id="21" type="PowerUp/PowerUpCapsule">
  <image width="112" height="64" source="images/PowerUp_PowerUpCapsule.png"/>
 </tile>
</tileset>
