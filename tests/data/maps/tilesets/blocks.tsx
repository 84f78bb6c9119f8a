<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="blocks" tilewidth="32" tileheight="32" spacing="0" margin="0">
 <properties>
  <property name="theme" value="stone"/>
 </properties>
 <tileoffset x="0" y="0"/>
 <image source="../images/tiles.png"/>
</tileset>
