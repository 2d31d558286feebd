<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Main</name>
    <message>
        <source>Title</source>
        <translation>Brisvale 视频转换器</translation>
    </message>
    <message>
        <source>HelpUrl</source>
        <translation>https://help.brisvale.example/converter/zh</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>tool_addItemTitle</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>tool_trimItemTitle</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>tool_rotateItemTitle</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>tool_cropItemTitle</source>
        <translation>裁剪</translation>
    </message>
    <message>
        <source>tool_effectItemTitle</source>
        <translation>特效</translation>
    </message>
    <message>
        <source>tool_watermarkItemTitle</source>
        <translation>水印</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Image type</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Text type</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>WaterMark</source>
        <translation>水印</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>select a file</source>
        <translation>选择一张图片作为水印</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>文字颜色</translation>
    </message>
    <message>
        <source>Watermark_Image_Unreadable</source>
        <translation>无法读取这张图片，水印保留原来的图片。</translation>
    </message>
    <message>
        <source>Watermark_Image_Path_Too_Long</source>
        <translation>这张图片的路径太长，水印保留原来的图片。</translation>
    </message>
    <message>
        <source>Drag media files into this area</source>
        <translation>将媒体文件拖到这里</translation>
    </message>
    <message>
        <source>Select Target Format from list</source>
        <translation>然后在下方列表中选择目标格式</translation>
    </message>
    <message>
        <source>Target Format</source>
        <translation>目标格式</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>编码</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Bit Rate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>a_Channel</source>
        <translation>声道</translation>
    </message>
    <message>
        <source>a_Sample Rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>a_Bit Rate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Create custom</source>
        <translation>新建自定义</translation>
    </message>
    <message>
        <source>Keep_Origen</source>
        <translation>保持原样</translation>
    </message>
    <message>
        <source>inputTishiTitle</source>
        <translation>自定义预设的名称：</translation>
    </message>
    <message>
        <source>inputCancelTitle</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>inputOkTitle</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Amalgamating</source>
        <translation>合并中</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>OuputDir</source>
        <translation>已转换</translation>
    </message>
    <message>
        <source>OuputName</source>
        <translation>已转换（默认）</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>其他...</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>输出：</translation>
    </message>
    <message>
        <source>Merge All Videos:</source>
        <translation>合并全部文件：</translation>
    </message>
    <message>
        <source>Convert ALL</source>
        <translation>全部转换</translation>
    </message>
    <message>
        <source>Convert Cancle</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Main_Sel_Dir_Hit</source>
        <translation>选择存放转换后文件的文件夹</translation>
    </message>
    <message>
        <source>AlertMessageText</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>File_Informative</source>
        <translation>该文件已不存在：</translation>
    </message>
    <message>
        <source>File_Type_Error</source>
        <translation>无法转换：不支持这些文件类型。</translation>
    </message>
    <message>
        <source>File_Unreadable_Error</source>
        <translation>以下文件无法读取，未能添加（不存在、为空、已损坏，或不是视频或音频文件）：</translation>
    </message>
    <message>
        <source>File_More_Count</source>
        <translation>以及另外 %1 个文件</translation>
    </message>
    <message>
        <source>Preset_Unreadable</source>
        <translation>无法读取预设“%1”（其文件为空或已损坏）。未选用该预设，目标格式保持不变。</translation>
    </message>
    <message>
        <source>error</source>
        <translation>不支持的音频</translation>
    </message>
    <message>
        <source>AAC3_Error_Message</source>
        <translation>该文件的音轨为 AC-3 格式，无法读取，未添加该文件。</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>源文件</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>Amalgamate Video</source>
        <translation>正在合并文件</translation>
    </message>
    <message>
        <source>Snapshot failed</source>
        <translation>无法保存截图。</translation>
    </message>
    <message>
        <source>Custom_Name_Invalid</source>
        <translation>无法使用该预设名称：名称不能为空、不能以 &quot;.&quot; 开头，也不能包含 &quot;/&quot;。</translation>
    </message>
    <message>
        <source>Custom_Save_Failed</source>
        <translation>无法保存自定义预设。</translation>
    </message>
    <message>
        <source>Output_Not_Writable</source>
        <translation>未转换任何文件：无法在输出文件夹中写入文件。请选择其他文件夹。</translation>
    </message>
    <message>
        <source>Merge_Failed</source>
        <translation>无法合并这些文件。</translation>
    </message>
    <message>
        <source>Merge_Failed_Informative</source>
        <translation>合并时不会重新转换文件，因此各文件必须一致：相同的流类型、编码、画面尺寸、采样率和声道。所有转换好的文件仍保留在输出文件夹中。</translation>
    </message>
    <message>
        <source>tool_subtitleItemTitle</source>
        <translation>字幕</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>开始时间:</translation>
    </message>
    <message>
        <source>End time:</source>
        <translation>结束时间:</translation>
    </message>
    <message>
        <source>Preference:</source>
        <translation>选项:</translation>
    </message>
    <message>
        <source>Keep the selected section</source>
        <translation>保留所选片段</translation>
    </message>
    <message>
        <source>Delete the selected section</source>
        <translation>删除所选片段</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Original Size:</source>
        <translation>原始尺寸：</translation>
    </message>
    <message>
        <source>Crop Area Size:</source>
        <translation>裁剪区域尺寸：</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio</source>
        <translation>保持宽高比</translation>
    </message>
    <message>
        <source>Position Of Crop Area:</source>
        <translation>裁剪区域位置：</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>上：</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>左：</translation>
    </message>
    <message>
        <source>watermark</source>
        <translation>水印</translation>
    </message>
    <message>
        <source>Rotate will reset all other settings:  Crop, Effect, Wartermark and Subtitle</source>
        <translation>旋转会重置裁剪、水印和字幕；特效和画面调节保持不变。</translation>
    </message>
    <message>
        <source>音频暂无此功能</source>
        <translation>音频暂无此功能</translation>
    </message>
    <message>
        <source>Trim_Range_Invalid</source>
        <translation>结束时间必须晚于开始时间。未做任何更改。</translation>
    </message>
    <message>
        <source>Trim_Range_Empty</source>
        <translation>删除这一段后文件将不剩任何内容。未做任何更改。</translation>
    </message>
    <message>
        <source>Trim_Range_Not_Kept</source>
        <translation>“%1”的结束时间不晚于开始时间，已保留其原来的时间段，其他编辑已保存。</translation>
    </message>
    <message>
        <source>Trim_Range_Empty_Not_Kept</source>
        <translation>删除“%1”的这一段后将不剩任何内容，已保留其原来的时间段，其他编辑已保存。</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>音量：</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>对比度：</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>饱和度：</translation>
    </message>
    <message>
        <source>Apply To All Videos</source>
        <translation>应用到所有视频</translation>
    </message>
    <message>
        <source>Subtitle:</source>
        <translation>字幕：</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>字体：</translation>
    </message>
    <message>
        <source>No subtitle</source>
        <translation>无字幕</translation>
    </message>
    <message>
        <source>Load other subtitle</source>
        <translation>加载其他字幕</translation>
    </message>
    <message>
        <source>Set Font</source>
        <translation>设置字体</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Please select the subtitle file</source>
        <translation>请选择字幕文件</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Subtitle_File_Unreadable</source>
        <translation>所选文件无法作为字幕打开，未做任何更改。</translation>
    </message>
    <message>
        <source>Subtitle_Path_Too_Long</source>
        <translation>文件路径过长，无法使用。未做任何更改。</translation>
    </message>
</context>
</TS>
